/*
 * Finds cheapest ways over the grid points with Dijkstra's algorithm. plan() fills cost_ and
 * cameBy_ from one start, asking ahead() about each possible step, and cost() and firstStep() then
 * answer from those tables. They describe the latest plan() alone, so it must be run again when
 * the view or the start changes.
 */
#include "game/autopilot/RouteMap.h"

#include <queue>
#include <utility>
#include <vector>

namespace autopilot {
namespace {

// The two cells a tank centred on `p` enters when it steps `d`.
std::pair<std::pair<int, int>, std::pair<int, int>> cellsAhead(GridPoint p, Dir d) {
  // A tank on (5, 5) covers cells 4 and 5 both ways; going up it enters row 6, going down row 3.
  switch (d) {
    case Dir::Up: return {{p.x - 1, p.y + 1}, {p.x, p.y + 1}};
    case Dir::Down: return {{p.x - 1, p.y - 2}, {p.x, p.y - 2}};
    case Dir::Left: return {{p.x - 2, p.y - 1}, {p.x - 2, p.y}};
    case Dir::Right: return {{p.x + 1, p.y - 1}, {p.x + 1, p.y}};
  }
  return {};
}

}  // namespace

// One blocked cell blocks the step, while two bricks side by side still count as a single shot.
// Water and the base fall under the default and block.
RouteMap::Ahead RouteMap::ahead(const BattleView& view, GridPoint p, Dir d, bool breaksRock) {
  if (!onGrid(p.step(d))) return Ahead::Blocked;
  const auto [a, b] = cellsAhead(p, d);
  Ahead result = Ahead::Open;
  for (auto [cx, cy] : {a, b}) {
    switch (view.ground(cx, cy)) {
      case Ground::Open: break;
      case Ground::Brick: result = Ahead::Shoot; break;
      case Ground::Rock:
        if (!breaksRock) return Ahead::Blocked;
        result = Ahead::Shoot;
        break;
      default: return Ahead::Blocked;
    }
  }
  return result;
}

void RouteMap::plan(const BattleView& view, GridPoint from, const RouteCosts& costs,
                    const std::array<uint16_t, kCells * kCells>& extra) {
  // Reset before the start is checked, so a start off the grid leaves every point unreachable.
  cost_.fill(kUnreachable);
  cameBy_.fill(-1);
  from_ = from;
  if (!onGrid(from)) return;
  using Entry = std::pair<int, int>;  // cost, index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost_[index(from)] = 0;
  open.push({0, static_cast<int>(index(from))});
  while (!open.empty()) {
    const auto [c, i] = open.top();
    open.pop();
    // A point is pushed again whenever a cheaper way turns up; its older, dearer entries are
    // skipped here.
    if (c != cost_[static_cast<size_t>(i)]) continue;
    const GridPoint p{i % kCells, i / kCells};
    for (Dir d : kDirs) {
      const Ahead a = ahead(view, p, d, costs.breaksRock);
      if (a == Ahead::Blocked) continue;
      const GridPoint q = p.step(d);
      const size_t qi = index(q);
      // With the default costs a step through brick is 9 + 20 = 29, so a detour of three open
      // steps at 27 wins.
      const int next = c + costs.step + (a == Ahead::Shoot ? costs.shot : 0) + extra[qi];
      if (next >= cost_[qi]) continue;
      cost_[qi] = next;
      cameBy_[qi] = static_cast<int8_t>(d);
      open.push({next, static_cast<int>(qi)});
    }
  }
}

// Walks back from the target until the point before is the start. If (6, 6) was reached from (5,
// 5) by Right and then Up, the walk undoes Up, then Right, and returns Right.
std::optional<Dir> RouteMap::firstStep(GridPoint to) const {
  if (!onGrid(to) || cost_[index(to)] >= kUnreachable || to == from_) return std::nullopt;
  GridPoint p = to;
  for (int guard = 0; guard < kCells * kCells; ++guard) {
    const auto d = static_cast<Dir>(cameBy_[index(p)]);
    const GridPoint back = p.step(reverseOf(d));
    if (back == from_) return d;
    p = back;
  }
  return std::nullopt;
}

}  // namespace autopilot
