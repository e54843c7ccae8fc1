#pragma once
// Where a shell fired now would go: the first thing in its way (an enemy, an enemy shell coming
// the other way, brick, rock, the base, the battlefield's edge), and whether the base lies further
// down that line, behind nothing that a shell cannot break.
#include "game/autopilot/BattleView.h"

namespace autopilot {

struct ShotTrace {
  enum class Hit : uint8_t { Nothing, Enemy, EnemyShell, Brick, Rock, Base, Edge };
  Hit first = Hit::Nothing;
  float distance = 0;        // from the tank's centre to what it hits
  bool baseInLine = false;   // the base is down the line behind breakable things only
  bool intoWall = false;     // the first brick hit is one of the base's wall
  bool enemyBeyond = false;  // an enemy stands behind the bricks that come first
};

// A shot of a tank centred at `from` (half a tank ahead of it, as the fire point is) going `d`.
ShotTrace traceShot(const BattleView& view, vx::Vec2 from, Dir d);
// Whether an enemy shell at `at` flying `d` reaches the base unless a tank stands in its way.
bool reachesBase(const BattleView& view, vx::Vec2 at, Dir d);

}  // namespace autopilot
