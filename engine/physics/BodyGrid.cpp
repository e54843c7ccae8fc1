#include "engine/physics/BodyGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"

namespace vx {

// Room for a battle up front (a few dozen tanks and their shells), so that a tank driving into
// a cell no one stood in before allocates nothing mid-battle.
BodyGrid::BodyGrid() {
  for (auto& bucket : buckets_) bucket.reserve(8);
  members_.reserve(128);
  found_.reserve(128);
}

BodyGrid::Cells BodyGrid::Cells::of(const Aabb& box) {
  auto cell = [](float v) {
    // Far-off places (a parked object) and broken numbers fall on the outermost cells.
    constexpr float kFar = 1e8f;
    if (!(v > -kFar)) v = -kFar;
    if (v > kFar) v = kFar;
    return static_cast<int>(std::floor(v * (1 / kCellSize)));
  };
  return {cell(box.min.x), cell(box.min.y), cell(box.max.x), cell(box.max.y)};
}

size_t BodyGrid::bucketOf(int x, int y) {
  const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  return (h ^ (h >> 16)) & (kBuckets - 1);
}

void BodyGrid::file(Body& b, const Cells& cells, bool in) {
  auto enter = [&](std::vector<Entry>& list, int x, int y) {
    if (in) {
      list.push_back({x, y, cells, &b});
      return;
    }
    for (Entry& e : list)
      if (e.body == &b && e.x == x && e.y == y) {
        e = list.back();
        list.pop_back();
        return;
      }
  };
  if (cells.count() > kMostCells) {
    enter(wide_, 0, 0);
    return;
  }
  for (int y = cells.y0; y <= cells.y1; ++y)
    for (int x = cells.x0; x <= cells.x1; ++x) enter(buckets_[bucketOf(x, y)], x, y);
}

void BodyGrid::place(Body& b, bool member) {
  const Cells now = member ? Cells::of(b.bounds_) : Cells{};
  if (member == b.inGrid_ && (!member || now == b.gridCells_)) return;
  if (b.inGrid_) file(b, b.gridCells_, false);
  if (member && !b.inGrid_) {
    auto byJoin = [](const Body* x, const Body* y) { return x->joinOrder_ < y->joinOrder_; };
    members_.insert(std::upper_bound(members_.begin(), members_.end(), &b, byJoin), &b);
  }
  if (!member) std::erase(members_, &b);
  if (member) file(b, now, true);
  b.inGrid_ = member;
  b.gridCells_ = now;
}

std::span<Body* const> BodyGrid::around(const Aabb& box) const {
  const Cells want = Cells::of(box);
  // A look over more cells than there are bodies is cheaper as a walk over them all.
  if (want.count() > static_cast<int64_t>(members_.size())) return members_;
  found_.clear();
  for (int y = want.y0; y <= want.y1; ++y)
    for (int x = want.x0; x <= want.x1; ++x)
      for (const Entry& e : buckets_[bucketOf(x, y)]) {
        // Each body once: from the first cell (lowest x, then y) it shares with the look.
        if (e.x != x || e.y != y || x != std::max(e.cells.x0, want.x0) || y != std::max(e.cells.y0, want.y0)) continue;
        found_.push_back(e.body);
      }
  for (const Entry& e : wide_)
    if (e.cells.meets(want)) found_.push_back(e.body);
  return found_;
}

}  // namespace vx
