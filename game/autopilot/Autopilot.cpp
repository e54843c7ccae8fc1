#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/autopilot/ShotLine.h"

namespace autopilot {
namespace {

// Costs are in frames of play (30 a second).
constexpr int kInLineOfFire = 40;   // a step that ends in front of an enemy's gun
constexpr int kCloseToGun = 600;    // ... so close that its shell cannot be dodged
constexpr int kDodgeCells = 18;     // two steps aside take as long as a shell needs for this many cells
constexpr int kMayTurn = 60;        // a step in another way an enemy may turn to, close by
constexpr int kTurnCells = 14;      // cells: how close that is
constexpr int kStuckTurn = 200;     // ... a way a stuck enemy may turn to, at any distance: it will turn
constexpr int kStuckFrames = 2;     // looks in a row an enemy has not moved: it is stuck
constexpr int kUnderTank = 45;      // a step into another tank (it has to move or die first)
constexpr int kDuel = 300;          // shooting at an enemy that faces us
constexpr int kDuelUnloaded = 60;   // ... with the gun not ready
constexpr int kGuard = 240;         // waiting by the base when no enemy can be reached
constexpr int kNearBase = 150;      // an enemy next to the base comes first
constexpr int kGuardColumn = 2 * kNearBase;  // standing in it, between that enemy and the base
constexpr float kColumnReach = 2.5f * kCell;  // an enemy this near the base's open column turns into it any moment
constexpr int kShieldTrust = 30;    // frames: a shield about to go is no cover for the next steps
constexpr int kLongestShot = 14;    // cells: further off, a moving enemy is gone before the shell
constexpr float kShellPerFrame = 7.5f / 30;  // our shells
constexpr float kLeadWithin = 0.16f;         // a crossing enemy this close to our line when our shell arrives is hit
constexpr float kEnemyShellSpeed = 6;
constexpr float kSightRange = 7;            // enemies further off have time to miss
constexpr float kFreshShell = 1.5f;         // a shell this close ahead of an enemy's gun has just left it
constexpr float kInterceptWithin = 0.07f;   // shells this close across meet each other
constexpr float kMargin = 0.01f;
constexpr int kNever = 1 << 20;
// Items are worth a detour of this many frames.
constexpr int kItemScale = 100;
const int kItemWorth[7] = {0, 90*kItemScale/100, 50*kItemScale/100, 120*kItemScale/100, 40*kItemScale/100, 150*kItemScale/100, 110*kItemScale/100};

size_t at(GridPoint p) { return static_cast<size_t>(p.y * kCells + p.x); }

// Where an enemy will be shortly: a moving one goes on the way it faces.
vx::Vec2 ahead(const TankSight& e, float frames) {
  if (e.standing || e.appearing) return e.at;
  return e.at + unitOf(e.facing) * (0.024f * frames);
}

// An enemy whose gun points down an open line at the base: its next shell ends the game.
bool firesAtBase(const BattleView& view, const TankSight& e) {
  return !e.appearing && traceShot(view, e.at, e.facing).first == ShotTrace::Hit::Base;
}

// An enemy above the base, in or beside the column down to it, and nothing in that column that
// a shell cannot break through to the base: a turn or a step from a shot that ends the game.
bool overOpenBase(const BattleView& view, const TankSight& e, vx::Vec2 base) {
  if (e.appearing || std::fabs(e.at.x - base.x) > kColumnReach || e.at.y < base.y + 3 * kCell) return false;
  return traceShot(view, {base.x, e.at.y}, Dir::Down).first == ShotTrace::Hit::Base;
}

Dir dirOf(vx::Vec2 velocity) {
  if (std::fabs(velocity.x) > std::fabs(velocity.y)) return velocity.x > 0 ? Dir::Right : Dir::Left;
  return velocity.y > 0 ? Dir::Up : Dir::Down;
}

}  // namespace

Autopilot::Autopilot(vx::World& world, int players) : world_(world), players_(players == 2 ? 2 : 1) {
  hands_[0].keys = {vx::Key::Up, vx::Key::Down, vx::Key::Right, vx::Key::Left};
  hands_[0].fire = vx::Key::L;
  hands_[1].keys = {vx::Key::W, vx::Key::S, vx::Key::D, vx::Key::A};
  hands_[1].fire = vx::Key::G;
}

void Autopilot::feed(vx::Input& input, int64_t frame) {
  pressedNow_.clear();
  view_.look(world_, frame);
  const auto& lead = view_.own(0);
  // Player 1's upgrades decide whether the shells of both players break rock.
  const bool breaksRock = lead && lead->level > 3;
  for (int id = 0; id < players_; ++id) {
    Hand& hand = hands_[static_cast<size_t>(id)];
    const auto& me = view_.own(id);
    if (!me) {
      hand.now = {};
    } else {
      if (me->standing) {
        const RouteCosts costs = costsFor(*me, breaksRock);
        markDanger(id, costs.step);
        route_.plan(view_, snap(me->at), costs, danger_);
        const Goal goal = chooseGoal(*me, route_);
        std::optional<Dir> move = stepToward(*me, goal, route_);
        // A step that went nowhere through open ground: the tank sits a little off the grid
        // beside a gap it cannot slip into. Driving to the grid point's side stops it flush there.
        const bool stuck = move && hand.now.move == move && hand.lastAt == me->at &&
                           RouteMap::ahead(view_, snap(me->at), *move, breaksRock) == RouteMap::Ahead::Open;
        if (stuck) move = toGridLine(*me, *move);
        hand.lastAt = me->at;
        gatherThreats(*me);
        hand.now.move = keepClearOfShells(*me, move, costs, route_, goal.at);
      }
      hand.now.fire = wantsFire(*me, hand.now, breaksRock);
    }
    press(hand, input);
  }
}

std::optional<Dir> Autopilot::toGridLine(const TankSight& me, Dir blocked) {
  const vx::Vec2 off = me.at - worldOf(snap(me.at));
  if (vertical(blocked)) return off.x < 0 ? Dir::Right : Dir::Left;
  return off.y < 0 ? Dir::Up : Dir::Down;
}

RouteCosts Autopilot::costsFor(const TankSight& me, bool breaksRock) const {
  RouteCosts c;
  c.step = me.level >= 2 ? 7 : 9;
  c.shot = me.level >= 2 ? 16 : 20;
  c.breaksRock = breaksRock;
  return c;
}

void Autopilot::markDanger(int self, int stepFrames) {
  const auto& me = view_.own(self);
  const bool shielded = me && me->shieldFrames > kShieldTrust;
  const GridPoint mine = me ? snap(me->at) : GridPoint{};
  danger_.fill(0);
  auto add = [&](GridPoint p, int cost) {
    if (onGrid(p)) danger_[at(p)] = static_cast<uint16_t>(std::min(60000, danger_[at(p)] + cost));
  };
  for (const TankSight& e : view_.enemies()) {
    const GridPoint g = snap(e.at);
    // Its body: any grid point whose tank would overlap it.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) add({g.x + dx, g.y + dy}, kUnderTank);
    if (e.appearing || shielded) continue;
    // Its line of fire: grid points whose tank its shell would meet, up to the first tile that
    // stops it. The other three ways it may turn to at its next stop, and fire at once: close by,
    // a lesser danger; a tank that stands against something turns to one of them any moment, so
    // for one that has stopped they count all the way and more.
    const bool stuck = e.stillFrames >= kStuckFrames;
    // The line between an enemy and the base it fires at is where we must go: no worse than any line.
    const bool atBase = firesAtBase(view_, e);
    // Close to a gun that is still loading, we are across its line (grid point `p`, `k` steps
    // ahead of it) before its shell could get there.
    auto crossedInTime = [&](GridPoint p, int k) {
      const int shellFrames = e.reload + static_cast<int>(static_cast<float>(k) * kCell * 30 / kEnemyShellSpeed);
      return me && (std::abs(p.x - mine.x) + std::abs(p.y - mine.y) + 1) * stepFrames < shellFrames;
    };
    for (Dir d : kDirs) {
      const bool facing = d == e.facing;
      const int reach = facing || stuck ? kCells : kTurnCells;
      const bool vert = vertical(d);
      GridPoint p = g;
      for (int k = 1; k < reach; ++k) {
        p = p.step(d);
        if (!onGrid(p)) break;
        // The near row of a tank there: a tile in it stops the shell before any point further on.
        const int along = vert ? (d == Dir::Up ? p.y - 1 : p.y) : (d == Dir::Right ? p.x - 1 : p.x);
        bool stopped = false;
        for (int a = (vert ? g.x : g.y) - 1; a <= (vert ? g.x : g.y); ++a) {
          const Ground gr = vert ? view_.ground(a, along) : view_.ground(along, a);
          if (gr == Ground::Brick || gr == Ground::Rock || gr == Ground::Edge || gr == Ground::Base) stopped = true;
        }
        if (k >= 2) {
          const int cost = facing ? (k <= kDodgeCells && !atBase && !crossedInTime(p, k) ? kCloseToGun : kInLineOfFire)
                           : stuck ? kStuckTurn : kMayTurn;
          for (int side = -1; side <= 1; ++side) add(vert ? GridPoint{p.x + side, p.y} : GridPoint{p.x, p.y + side}, cost);
        }
        if (stopped) break;
      }
    }
  }
  for (int id = 0; id < 2; ++id)
    if (const auto& mate = view_.own(id); mate && id != self) {
      const GridPoint g = snap(mate->at);
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) add({g.x + dx, g.y + dy}, kUnderTank);
    }
}

Autopilot::Goal Autopilot::chooseGoal(const TankSight& me, const RouteMap& route) const {
  Goal best;
  const GridPoint from = snap(me.at);
  const auto base = view_.base();
  auto consider = [&](GridPoint p, std::optional<Dir> face, int cost) {
    if (cost < best.cost) best = {p, face, cost};
  };
  // The danger of our own body is in the map; standing where we are costs nothing.
  auto routeCost = [&](GridPoint p) {
    if (p == from) return 0;
    return route.cost(p);
  };

  for (const TankSight& e : view_.enemies()) {
    const vx::Vec2 seen = ahead(e, 6);
    const GridPoint g = snap(seen);
    int urgency = 0;
    if (base) {
      const float dx = std::fabs(seen.x - base->x), dy = seen.y - base->y;
      if (dy < 1.6f && dx < 1.8f) urgency = kNearBase;
      if (dx < 0.5f && e.facing == Dir::Down && !e.appearing) urgency = kNearBase * 2;
      else if (dy < 0.6f && std::fabs(dx) < 2.5f && ((seen.x < base->x && e.facing == Dir::Right) ||
                                                     (seen.x > base->x && e.facing == Dir::Left)))
        urgency = kNearBase * 2;
    }
    const bool firesAtBase = urgency == 2 * kNearBase;
    for (Dir face : kDirs) {
      // We stand on the far side of the enemy from where our shell comes: facing Up, below it.
      const Dir back = reverseOf(face);
      const bool vert = vertical(face);
      // Between an enemy and the base it fires at, any distance will do: our shells meet its.
      const int longest = firesAtBase && face == reverseOf(e.facing) ? kCells : kLongestShot;
      int bricks = 0;
      GridPoint p = g;
      for (int k = 1; k <= longest; ++k) {
        p = p.step(back);
        if (!onGrid(p)) break;
        if (k == 1) continue;  // would overlap the enemy
        // The row of cells between this point's tank and the last one (our shell crosses it).
        const int along = vert ? (face == Dir::Up ? p.y + 1 : p.y - 2) : (face == Dir::Right ? p.x + 1 : p.x - 2);
        bool stop = false;
        bool brickRow = false;
        if (k >= 3) {
          for (int a = (vert ? g.x : g.y) - 1; a <= (vert ? g.x : g.y); ++a) {
            const Ground gr = vert ? view_.ground(a, along) : view_.ground(along, a);
            if (gr == Ground::Brick) brickRow = true;
            if (gr == Ground::Rock || gr == Ground::Edge || gr == Ground::Base) stop = true;
          }
        }
        if (stop) break;
        if (brickRow) ++bricks;
        const int reach = routeCost(p);
        if (reach >= RouteMap::kUnreachable) continue;
        int cost = reach + bricks * 20 + k - urgency;
        if (longest == kCells) {
          // Its line is where we mean to be: the danger of standing there is the duel's.
          if (p != from) cost -= danger_[at(p)];
        } else if (e.facing == reverseOf(face) && !e.appearing && me.shieldFrames <= kShieldTrust) {
          // Under a shield a duel costs nothing; against armour it costs more.
          cost += kDuel * std::max(1, e.level - 1) + (me.reload > 3 ? kDuelUnloaded : 0);
        }
        if (me.facing != face) cost += 3;
        consider(p, face, cost);
      }
    }
  }

  if (base) {
    // Between the base and an enemy over its open column, facing up: our gun meets it as it turns
    // in, our body takes a shell that would end the game.
    const GridPoint b = snap(*base);
    for (const TankSight& e : view_.enemies()) {
      if (!overOpenBase(view_, e, *base)) continue;
      for (int y = snap(e.at).y - 2; y > b.y + 1; --y) {
        const GridPoint p{b.x, y};
        const int reach = routeCost(p);
        if (reach < RouteMap::kUnreachable) consider(p, Dir::Up, reach + (me.facing != Dir::Up ? 3 : 0) - kGuardColumn);
      }
    }
  }

  if (const auto& item = view_.item()) {
    const GridPoint g = snap(item->at);
    const int worth = kItemWorth[std::clamp(item->kind, 0, 6)];
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const GridPoint p{g.x + dx, g.y + dy};
        const vx::Vec2 w = worldOf(p);
        if (std::fabs(w.x - item->at.x) >= 0.46f || std::fabs(w.y - item->at.y) >= 0.46f) continue;
        const int reach = routeCost(p);
        if (reach < RouteMap::kUnreachable) consider(p, std::nullopt, reach - worth);
      }
  }

  // Standing where we are beats an approach that runs past a gun, by what standing here risks.
  consider(from, std::nullopt, kCloseToGun + danger_[at(from)]);
  if (base && best.cost >= RouteMap::kUnreachable / 2) {
    // Nothing to shoot: wait above the base's wall, facing the way enemies come.
    const GridPoint b = snap(*base);
    for (int up = 3; up <= 6; ++up) {
      const GridPoint p{b.x, b.y + up};
      const int reach = routeCost(p);
      if (reach < RouteMap::kUnreachable) {
        consider(p, Dir::Up, reach + kGuard);
        break;
      }
    }
  }
  return best;
}

std::optional<Dir> Autopilot::stepToward(const TankSight& me, const Goal& goal, const RouteMap& route) const {
  if (goal.cost >= RouteMap::kUnreachable) return std::nullopt;
  const GridPoint from = snap(me.at);
  if (goal.at == from) {
    // There: turn to the enemy's line, then stand and shoot.
    if (goal.face && *goal.face != me.facing) return goal.face;
    return std::nullopt;
  }
  return route.firstStep(goal.at);
}

int Autopilot::shellHitIn(vx::Vec2 from, vx::Vec2 to, int stepFrames, int horizon, Dir facing, int reload,
                          int shieldFrames) const {
  int first = kNever;
  const vx::Vec2 u = unitOf(facing);
  for (const auto& [s, leavesIn] : threats_) {
    const vx::Vec2 v = s.velocity * (1.0f / 30);
    // Head on and in line: our own shell, fired in time, meets it on the way.
    const bool headOn = v.x * u.x + v.y * u.y < 0 && (vertical(facing) ? std::fabs(s.at.x - to.x) : std::fabs(s.at.y - to.y)) < kInterceptWithin;
    const vx::Vec2 gap = s.at - to;
    const float distance = std::fabs(vertical(facing) ? gap.y : gap.x) - kTankHalf;
    // Once fired, our shell meets it for sure: it must only not reach our gun before then.
    if (headOn && (gap.x * u.x + gap.y * u.y) > 0 &&
        static_cast<float>(reload + 2 - leavesIn) * kEnemyShellSpeed / 30 + kMuzzleGap < distance)
      continue;
    vx::Vec2 p = s.at;
    for (int t = 1; t <= horizon && t < first; ++t) {
      if (t > leavesIn) p = p + v;
      const Ground g = view_.ground(cellX(p.x), cellY(p.y));
      if (g == Ground::Brick || g == Ground::Rock || g == Ground::Edge) break;
      const float f = static_cast<float>(std::min(t, stepFrames)) / static_cast<float>(stepFrames);
      const vx::Vec2 tank = from + (to - from) * f;
      if (std::fabs(p.x - tank.x) < kTankHalf + kShellHalf + kMargin &&
          std::fabs(p.y - tank.y) < kTankHalf + kShellHalf + kMargin) {
        if (t > shieldFrames - 2) first = t;  // the shield takes what comes before it goes
        break;
      }
    }
  }
  return first;
}

void Autopilot::gatherThreats(const TankSight& me) {
  // A shell on its way to the base is not dodged: stepping out of its way lets it through.
  threats_.clear();
  for (const ShellSight& s : view_.enemyShells())
    if (!reachesBase(view_, s.at, dirOf(s.velocity))) threats_.push_back({s});
  // An enemy with us in its sights fires as soon as its gun is ready: count that shell as fired now.
  for (const TankSight& e : view_.enemies()) {
    if (e.appearing || firesAtBase(view_, e)) continue;
    const vx::Vec2 u = unitOf(e.facing);
    const auto [along, across] = offsetAlong(e.at, e.facing, me.at);
    if (along <= 0 || along > kSightRange || across >= kTankHalf + kShellHalf) continue;
    const ShotTrace shot = traceShot(view_, e.at, e.facing);
    if (shot.first != ShotTrace::Hit::Nothing && shot.distance < along - kTankHalf)
      continue;  // a tile or another enemy stands between (enemy shells stop at enemies too)
    if (justFired(e)) continue;  // the shell it fired is in flight, and a threat already
    threats_.push_back({{e.at + u * (kTankHalf + kMuzzleGap), u * kEnemyShellSpeed}, e.reload});
  }
}

bool Autopilot::justFired(const TankSight& e) const {
  const vx::Vec2 u = unitOf(e.facing);
  for (const ShellSight& s : view_.enemyShells()) {
    const auto [along, across] = offsetAlong(e.at, e.facing, s.at);
    const vx::Vec2 v = s.velocity;
    if (across < kShellHalf && along > 0 && along < kFreshShell && v.x * u.x + v.y * u.y > 0) return true;
  }
  return false;
}

std::optional<Dir> Autopilot::keepClearOfShells(const TankSight& me, std::optional<Dir> wanted, const RouteCosts& costs,
                                                const RouteMap& route, GridPoint goal) const {
  if (threats_.empty()) return wanted;
  // A step, and standing where it ends until the next one could take us away.
  const int stepFrames = costs.step - 1;
  const int horizon = 2 * costs.step + 2;
  const GridPoint from = snap(me.at);
  auto endOf = [&](std::optional<Dir> d) {
    if (!d || RouteMap::ahead(view_, from, *d, costs.breaksRock) != RouteMap::Ahead::Open) return me.at;
    return me.at + unitOf(*d) * kCell;
  };
  // A tank off the grid may stop flush short of a full step: the grid point there.
  auto shortOf = [&](std::optional<Dir> d) {
    const vx::Vec2 end = endOf(d);
    if (!d || end == me.at) return end;
    const vx::Vec2 g = worldOf(from.step(*d));
    return vertical(*d) ? vx::Vec2{me.at.x, g.y} : vx::Vec2{g.x, me.at.y};
  };
  auto hitIn = [&](std::optional<Dir> d) {
    const Dir facing = d.value_or(me.facing);
    return std::min(shellHitIn(me.at, endOf(d), stepFrames, horizon, facing, me.reload, me.shieldFrames),
                    shellHitIn(me.at, shortOf(d), stepFrames, horizon, facing, me.reload, me.shieldFrames));
  };
  if (hitIn(wanted) == kNever) return wanted;
  // Out of the way: of the ways that stay clear, the one that keeps closest to the goal;
  // if none does, the one that is hit last.
  const std::optional<Dir> options[5] = {std::nullopt, Dir::Up, Dir::Down, Dir::Right, Dir::Left};
  std::optional<Dir> best = wanted;
  int bestHit = hitIn(wanted), bestCost = RouteMap::kUnreachable;
  for (auto d : options) {
    const int hit = hitIn(d);
    const GridPoint end = snap(endOf(d));
    const int toGoal = std::abs(end.x - goal.x) + std::abs(end.y - goal.y) + (route.cost(end) < RouteMap::kUnreachable ? 0 : 100);
    if (hit > bestHit || (hit == bestHit && toGoal < bestCost)) {
      best = d;
      bestHit = hit;
      bestCost = toGoal;
    }
  }
  return best;
}

bool Autopilot::meetsCrossing(const TankSight& me, float clear) const {
  const vx::Vec2 u = unitOf(me.facing);
  for (const TankSight& e : view_.enemies()) {
    if (e.appearing || vertical(e.facing) == vertical(me.facing)) continue;
    const vx::Vec2 rel = e.at - me.at;
    const float along = rel.x * u.x + rel.y * u.y - kTankHalf;
    if (along <= 0 || along >= clear) continue;
    // Where it will be across our line when our shell gets there.
    const float frames = along / kShellPerFrame;
    const float across = vertical(me.facing) ? rel.x + e.moved.x * frames : rel.y + e.moved.y * frames;
    if (std::fabs(across) < kLeadWithin) return true;
  }
  return false;
}

bool Autopilot::wantsFire(const TankSight& me, const Choice& choice, bool breaksRock) const {
  // A standing tank turns to its key before the held fire key fires: never turn the gun to the base.
  if (me.standing && choice.move && *choice.move != me.facing) {
    const ShotTrace turned = traceShot(view_, me.at, *choice.move);
    if (turned.baseInLine || turned.intoWall) return false;
  }
  const ShotTrace shot = traceShot(view_, me.at, me.facing);
  using Hit = ShotTrace::Hit;
  // A shell that misses goes on to the base unless something it cannot pass stops it first.
  const bool close = shot.distance < 3 * kCell;
  switch (shot.first) {
    case Hit::Enemy:
    case Hit::EnemyShell: return !shot.baseInLine || close;
    case Hit::Nothing:
    case Hit::Edge: return !shot.baseInLine && meetsCrossing(me, shot.distance);
    case Hit::Brick:
    case Hit::Rock: {
      if (shot.baseInLine || shot.intoWall) return false;
      if (shot.first == Hit::Rock && !breaksRock) return false;
      if (shot.enemyBeyond) return true;
      // Clearing the way it is about to go.
      const GridPoint from = snap(me.at);
      return choice.move == me.facing && RouteMap::ahead(view_, from, me.facing, breaksRock) == RouteMap::Ahead::Shoot;
    }
    default: return false;
  }
}

void Autopilot::press(Hand& hand, vx::Input& input) {
  auto down = [&](vx::Key key) {
    input.queue(vx::InputEvent::keyDown(key));
    pressedNow_.push_back(key);
  };
  if (hand.sent.move != hand.now.move) {
    if (hand.sent.move) input.queue(vx::InputEvent::keyUp(hand.keys[static_cast<size_t>(*hand.sent.move)]));
    if (hand.now.move) down(hand.keys[static_cast<size_t>(*hand.now.move)]);
  }
  if (hand.sent.fire != hand.now.fire) {
    if (hand.now.fire) down(hand.fire);
    else input.queue(vx::InputEvent::keyUp(hand.fire));
  }
  hand.sent = hand.now;
}

bool Autopilot::pressed(vx::Key key) const { return std::find(pressedNow_.begin(), pressedNow_.end(), key) != pressedNow_.end(); }

void Autopilot::letGo(vx::Input& input) {
  for (Hand& hand : hands_) {
    hand.now = {};
    press(hand, input);
  }
}

}  // namespace autopilot
