/*
 * Turns the live world into a snapshot the autopilot can query: the ground of each cell, the
 * tanks, enemy shells, the item and the base. Each look first refreshes the tiles, by a full scan
 * or by dropping the broken ones, then rebuilds the moving things in one pass over the objects.
 * Enemy history survives between looks in tracks_, matched by id, while shells are recognised by
 * object identity. seeNewShells runs last because it needs the finished lists, whose entries share
 * an index: tracks_ with enemies_, and newShell_ with enemyShells_.
 */
#include "game/autopilot/BattleView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "game/battle/Bot.h"
#include "game/battle/Itiem.h"
#include "game/battle/MainHouse.h"
#include "game/battle/Player.h"
#include "game/levels/MapLayout.h"

namespace autopilot {
namespace {

using game::MapLayout;

constexpr float kLeft = MapLayout::kFieldLeft;
constexpr float kBottom = MapLayout::kFieldBottom;
// Tiles come and go outside the shells' doing only when the base's wall is rebuilt; a full look
// this often finds those within half a second.
constexpr int64_t kFullLookEvery = 15;
constexpr float kStillDistance = 0.003f;  // moved less between two looks: it stands
// A new shell this close to the centre line ahead of an enemy, and no further from its centre,
// came out of its gun.
constexpr float kMuzzleAcross = 0.02f;
constexpr float kMuzzleReach = 0.6f;

// Row by row from the bottom; it does no range check, so callers test inside() first.
int index(int cx, int cy) { return cy * kCells + cx; }
bool inside(int cx, int cy) { return cx >= 0 && cy >= 0 && cx < kCells && cy < kCells; }

Dir dirOf(std::string_view name) {
  if (name == "DOWN") return Dir::Down;
  if (name == "LEFT") return Dir::Left;
  if (name == "RIGHT") return Dir::Right;
  return Dir::Up;
}

bool shown(const vx::Object& o) {
  const auto* sprite = o.get<vx::Sprite>();
  return !sprite || sprite->visible();
}

}  // namespace

LineOffset offsetAlong(vx::Vec2 from, Dir facing, vx::Vec2 p) {
  const vx::Vec2 u = unitOf(facing), rel = p - from;
  return {rel.x * u.x + rel.y * u.y, std::fabs(rel.x * u.y - rel.y * u.x)};
}

vx::Vec2 unitOf(Dir d) {
  switch (d) {
    case Dir::Up: return {0, 1};
    case Dir::Down: return {0, -1};
    case Dir::Left: return {-1, 0};
    case Dir::Right: return {1, 0};
  }
  return {0, 0};
}

Dir reverseOf(Dir d) {
  switch (d) {
    case Dir::Up: return Dir::Down;
    case Dir::Down: return Dir::Up;
    case Dir::Left: return Dir::Right;
    case Dir::Right: return Dir::Left;
  }
  return d;
}

bool vertical(Dir d) { return d == Dir::Up || d == Dir::Down; }

GridPoint GridPoint::step(Dir d) const {
  switch (d) {
    case Dir::Up: return {x, y + 1};
    case Dir::Down: return {x, y - 1};
    case Dir::Left: return {x - 1, y};
    case Dir::Right: return {x + 1, y};
  }
  return *this;
}

// floor, not a plain cast: a point 0.1 left of the field gives -0.42, which must become -1 and be
// refused by inside(), where a cast would make it cell 0.
int cellX(float x) { return static_cast<int>(std::floor((x - kLeft) / kCell)); }
int cellY(float y) { return static_cast<int>(std::floor((y - kBottom) / kCell)); }
vx::Vec2 worldOf(GridPoint p) { return {kLeft + kCell * static_cast<float>(p.x), kBottom + kCell * static_cast<float>(p.y)}; }
GridPoint snap(vx::Vec2 at) {
  return {static_cast<int>(std::lround((at.x - kLeft) / kCell)), static_cast<int>(std::lround((at.y - kBottom) / kCell))};
}
// A tank on grid point x covers cells x - 1 and x, so 0 and kCells would each put half of it
// outside.
bool onGrid(GridPoint p) { return p.x >= 1 && p.y >= 1 && p.x < kCells && p.y < kCells; }

// Outside the map reads as Edge, so a scan may run one row off the field and find its end there.
Ground BattleView::ground(int cx, int cy) const { return inside(cx, cy) ? ground_[static_cast<size_t>(index(cx, cy))] : Ground::Edge; }

bool BattleView::baseWall(int cx, int cy) const { return inside(cx, cy) && wall_[static_cast<size_t>(index(cx, cy))]; }

// Derives the cell's ground from its counts, rock before brick before water. Base cells are left
// alone; only the fill in lookAtTiles clears them.
void BattleView::setGround(int cell) {
  const auto c = static_cast<size_t>(cell);
  if (ground_[c] == Ground::Base) return;
  ground_[c] = rocks_[c] ? Ground::Rock : bricks_[c] ? Ground::Brick : water_[c] ? Ground::Water : Ground::Open;
}

void BattleView::lookAtTiles(vx::World& world) {
  auto& physics = world.service<vx::Physics>();
  layers_ = {physics.layer("Brick"), physics.layer("Rock"),      physics.layer("Water"),   physics.layer("Base"),
             physics.layer("PlayerTank"), physics.layer("BotTank"), physics.layer("BotShell"), physics.layer("Item")};
  ground_.fill(Ground::Open);
  bricks_.fill(0);
  rocks_.fill(0);
  water_.fill(false);
  wall_.fill(false);
  breakable_.clear();
  baseObject_.reset();
  for (const auto& owned : world.objects()) {
    vx::Object& o = *owned;
    const int layer = o.layer();
    if (o.isDestroyed() || (layer != layers_.brick && layer != layers_.rock && layer != layers_.water && layer != layers_.base))
      continue;
    if (!o.activeInHierarchy()) continue;
    const vx::Vec2 at = o.position().xy();
    if (layer == layers_.base) {
      baseObject_ = &o;
      // The base is centred on a grid point. Half a cell is added before flooring so that rounding
      // error cannot pick the wrong one: a centre 3.12 from the left edge gives 13.5, so 13, and
      // the base takes columns 12 and 13.
      for (int dx = -1; dx <= 0; ++dx)
        for (int dy = -1; dy <= 0; ++dy) {
          const int cx = cellX(at.x + kCell / 2) + dx, cy = cellY(at.y + kCell / 2) + dy;
          if (inside(cx, cy)) ground_[static_cast<size_t>(index(cx, cy))] = Ground::Base;
        }
      // Marks the places of the wall, whether or not a brick stands there now.
      for (vx::Vec2 w : MapLayout::wallTiles(at, MapLayout::kTileSize))
        if (inside(cellX(w.x), cellY(w.y))) wall_[static_cast<size_t>(index(cellX(w.x), cellY(w.y)))] = true;
      continue;
    }
    const int cx = cellX(at.x), cy = cellY(at.y);
    if (!inside(cx, cy)) continue;
    const int cell = index(cx, cy);
    if (layer == layers_.water) {
      water_[static_cast<size_t>(cell)] = true;
    } else {
      const Ground kind = layer == layers_.brick ? Ground::Brick : Ground::Rock;
      // Several tiles may share a cell, which stays solid until the last of them is gone.
      ++(kind == Ground::Brick ? bricks_ : rocks_)[static_cast<size_t>(cell)];
      breakable_.push_back({&o, cell, kind});
    }
  }
  // Done after the scan, since the objects come in no particular order and the kind depends on the
  // final counts.
  for (int cell = 0; cell < kCells * kCells; ++cell) setGround(cell);
}

void BattleView::forgetFallenTiles() {
  for (size_t i = 0; i < breakable_.size();) {
    if (breakable_[i].tile) {
      ++i;
      continue;
    }
    const auto cell = static_cast<size_t>(breakable_[i].cell);
    auto& count = (breakable_[i].kind == Ground::Brick ? bricks_ : rocks_)[cell];
    if (count) --count;
    setGround(breakable_[i].cell);
    // The last entry fills the gap and i stays put, so the moved entry is checked next.
    breakable_[i] = std::move(breakable_.back());
    breakable_.pop_back();
  }
}

void BattleView::look(vx::World& world, int64_t frame) {
  // A full look is also due when the frame counter has gone backwards, as otherwise the difference
  // would stay negative and put it off for long.
  if (!baseObject_ || frame - lastFullLook_ >= kFullLookEvery || frame < lastFullLook_) {
    lookAtTiles(world);
    lastFullLook_ = frame;
  } else {
    forgetFallenTiles();
  }

  own_ = {};
  enemies_.clear();
  // Swapped before clearing, so the last look's tracks stay readable while the new ones are built.
  std::swap(tracks_, lastTracks_);
  tracks_.clear();
  enemyShells_.clear();
  std::swap(shellObjects_, lastShellObjects_);
  shellObjects_.clear();
  newShell_.clear();
  item_.reset();
  base_.reset();
  for (const auto& owned : world.objects()) {
    vx::Object& o = *owned;
    const int layer = o.layer();
    if (layer != layers_.playerTank && layer != layers_.botTank && layer != layers_.botShell && layer != layers_.item &&
        layer != layers_.base)
      continue;
    if (o.isDestroyed() || !o.activeInHierarchy()) continue;
    const vx::Vec2 at = o.position().xy();
    if (layer == layers_.botShell) {
      const auto* body = o.get<vx::Body>();
      // Skipped before any of the three shell lists grows, which keeps their indices in step.
      if (!body) continue;
      enemyShells_.push_back({at, body->velocity()});
      shellObjects_.emplace_back(&o);
      newShell_.push_back(std::none_of(lastShellObjects_.begin(), lastShellObjects_.end(),
                                       [&](const vx::Ref<vx::Object>& seen) { return seen.get() == &o; }));
    } else if (layer == layers_.botTank) {
      const auto* bot = o.get<Bot>();
      if (!bot || !bot->m_bAlive) continue;
      // A newly met enemy counts as never seen firing and its gun as ready. At 30 frames a second
      // a delay of 0.5 s gives 15 frames; taking off 0.01 stops float error from making that 16.
      Track track{bot->m_iId, at, 0, !shown(o), frame - TankSight::kNotSeenFiring, frame,
                  static_cast<int>(std::ceil(bot->fireTimeDelay * 30 - 0.01f))};
      vx::Vec2 moved{0, 0};
      for (const Track& t : lastTracks_) {
        if (t.id != bot->m_iId) continue;
        track.firedAt = t.firedAt;
        // The look that first sees it out of its appearing starts the loading: shown at frame 100
        // with a delay of 15, it is ready at 115. Otherwise the old time carries over.
        track.readyAt = t.appearing && !track.appearing ? frame + track.gunDelay : t.readyAt;
        if (std::fabs(t.at.x - at.x) + std::fabs(t.at.y - at.y) < kStillDistance) track.still = t.still + 1;
        else moved = at - t.at;
      }
      tracks_.push_back(track);
      TankSight sight{at, dirOf(bot->direction), track.appearing, bot->finishMove, bot->tankLevel};
      sight.stillFrames = track.still;
      sight.moved = moved;
      enemies_.push_back(sight);
    } else if (layer == layers_.playerTank) {
      const auto* tank = o.get<Player>();
      // The id indexes own_, so only 0 and 1 may pass. A tank whose nearest grid point is off the
      // field leaves its slot empty.
      if (!tank || (tank->id != 0 && tank->id != 1) || !tank->enabled() || !onGrid(snap(at))) continue;
      const float wait = std::max(0.0f, tank->fireTimeDelay_2 - tank->fireTimeDelayCounter);
      // The gun's wait is rounded up and the shield's time down, so neither is reported as better
      // than it is.
      own_[static_cast<size_t>(tank->id)] = TankSight{at,
                                                      dirOf(tank->direction),
                                                      false,
                                                      tank->finishMove,
                                                      tank->tankLevel,
                                                      tank->isShieldOn,
                                                      static_cast<int>(std::ceil(wait * 30 - 0.01f)),
                                                      tank->isShieldOn ? static_cast<int>(tank->timeShieldCounter * 30) : 0};
    } else if (layer == layers_.item) {
      const auto* item = o.get<Itiem>();
      if (item && std::fabs(at.x) < 10 && std::fabs(at.y) < 10) item_ = ItemSight{at, item->itemCode};
    } else if (const auto* house = o.get<MainHouse>(); house && !house->isExplore) {
      base_ = at;
    }
  }
  seeNewShells(frame);
}

void BattleView::seeNewShells(int64_t frame) {
  for (size_t s = 0; s < enemyShells_.size(); ++s) {
    if (!newShell_[s]) continue;
    const ShellSight& shell = enemyShells_[s];
    // The enemy whose gun it is nearest ahead of, facing the way it flies.
    size_t shooter = enemies_.size();
    // Starts at the reach limit, so one comparison both bounds the distance and keeps the nearest
    // enemy.
    float nearest = kMuzzleReach;
    for (size_t i = 0; i < enemies_.size(); ++i) {
      const TankSight& e = enemies_[i];
      if (e.appearing) continue;
      const vx::Vec2 u = unitOf(e.facing);
      const LineOffset o = offsetAlong(e.at, e.facing, shell.at);
      if (o.across < kMuzzleAcross && o.along > 0 && o.along < nearest && shell.velocity.x * u.x + shell.velocity.y * u.y > 0) {
        shooter = i;
        nearest = o.along;
      }
    }
    // No gun fits, so no enemy's history changes.
    if (shooter == enemies_.size()) continue;
    Track& track = tracks_[shooter];
    const TankSight& e = enemies_[shooter];
    // A loaded gun that fires with one of us in its line has fired at us, and is empty now.
    const bool atUs = frame >= track.readyAt && std::any_of(own_.begin(), own_.end(), [&](const auto& me) {
      if (!me) return false;
      const LineOffset o = offsetAlong(e.at, e.facing, me->at);
      // Half a tank plus half a shell, 0.28, is the furthest off the line a shell can still touch
      // the tank. Tiles in between are not considered.
      return o.along > 0 && o.across < kTankHalf + kShellHalf;
    });
    track.firedAt = frame;
    // Only a shot at one of us moves readyAt: fired at frame 200 with a delay of 15, it gives 215,
    // and the look at 205 reports a reload of 10.
    if (atUs) track.readyAt = frame + track.gunDelay;
  }
  for (size_t i = 0; i < enemies_.size(); ++i) {
    enemies_[i].firedAgo = static_cast<int>(std::min<int64_t>(frame - tracks_[i].firedAt, TankSight::kNotSeenFiring));
    // An enemy still appearing reports 0 here, as its loading has not begun; read it together with
    // the appearing flag.
    enemies_[i].reload = static_cast<int>(std::clamp<int64_t>(tracks_[i].readyAt - frame, 0, tracks_[i].gunDelay));
  }
}

}  // namespace autopilot
