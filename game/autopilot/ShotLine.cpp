/*
 * Predicts what a shell would hit by looking at tiles, then enemies, then oncoming enemy shells,
 * each pass replacing the result only with something nearer. All of it works on one axis, with
 * distances measured from the tank's centre and positive ahead, so the four directions share the
 * same code. reachesBase reuses the trace for a shell already in flight.
 */
#include "game/autopilot/ShotLine.h"

#include <cmath>
#include <limits>

namespace autopilot {
namespace {

constexpr float kMuzzle = kTankHalf + kMuzzleGap;

}  // namespace

ShotTrace traceShot(const BattleView& view, vx::Vec2 from, Dir d) {
  const vx::Vec2 u = unitOf(d);
  const bool vert = vertical(d);
  const float across = vert ? from.x : from.y;
  const float along0 = vert ? from.y : from.x;
  const float sign = vert ? u.y : u.x;
  auto alongOf = [&](vx::Vec2 p) { return ((vert ? p.y : p.x) - along0) * sign; };
  auto acrossOf = [&](vx::Vec2 p) { return vert ? p.x : p.y; };
  auto cellAcross = [&](float a) { return vert ? cellX(a) : cellY(a); };

  ShotTrace out;
  // Tiles: rows of cells across the shell's band, from the muzzle on.
  const int lo = cellAcross(across - kShellHalf), hi = cellAcross(across + kShellHalf);
  const vx::Vec2 muzzle = from + u * kMuzzle;
  // Rows are counted along the flight, so they are cell rows for a vertical shot and columns for a
  // level one.
  int row = vert ? cellY(muzzle.y) : cellX(muzzle.x);
  const int stepRow = sign > 0 ? 1 : -1;
  float tileDistance = std::numeric_limits<float>::max();
  ShotTrace::Hit tileHit = ShotTrace::Hit::Nothing;
  bool pastFirst = false;
  // Rows -1 and kCells are let in on purpose: ground() answers Edge there, which ends the trace
  // with a hit.
  for (; row >= -1 && row <= kCells; row += stepRow) {
    ShotTrace::Hit here = ShotTrace::Hit::Nothing;
    bool wall = false;
    // From a grid point the band straddles two cells: at x = 5 it touches columns 4 and 5.
    for (int a = lo; a <= hi; ++a) {
      const int cx = vert ? a : row, cy = vert ? row : a;
      ShotTrace::Hit h = ShotTrace::Hit::Nothing;
      switch (view.ground(cx, cy)) {
        case Ground::Brick: h = ShotTrace::Hit::Brick; break;
        case Ground::Rock: h = ShotTrace::Hit::Rock; break;
        case Ground::Base: h = ShotTrace::Hit::Base; break;
        case Ground::Edge: h = ShotTrace::Hit::Edge; break;
        default: break;
      }
      if (view.baseWall(cx, cy) && h == ShotTrace::Hit::Brick) wall = true;
      // The hardest thing across the band decides (rock stops what brick would let through later).
      if (static_cast<int>(h) > static_cast<int>(here)) here = h;
    }
    if (here == ShotTrace::Hit::Nothing) continue;
    // Only the first solid row sets the hit and its distance; later rows matter just for finding
    // the base behind brick.
    if (!pastFirst) {
      pastFirst = true;
      tileHit = here;
      out.intoWall = wall;
      // The near face of the row: rows count from the battlefield's bottom-left corner.
      const float face = static_cast<float>(sign > 0 ? row : row + 1) * kCell;
      const float corner = vert ? worldOf({0, 0}).y : worldOf({0, 0}).x;
      // Going up from grid row 5 (1.20), brick in row 8 has its near face at 1.92, so the distance
      // is 0.72. Going down, row 2 has its face at 0.72, giving 0.48.
      tileDistance = (corner + face - along0) * sign;
    }
    if (here == ShotTrace::Hit::Base) out.baseInLine = true;
    if (here != ShotTrace::Hit::Brick) break;  // rock, base or edge: nothing goes further
  }

  out.first = tileHit;
  out.distance = tileDistance;
  float nearestEnemy = std::numeric_limits<float>::max();
  for (const TankSight& e : view.enemies()) {
    if (std::fabs(acrossOf(e.at) - across) >= kTankHalf + kShellHalf) continue;
    const float dist = alongOf(e.at) - kTankHalf;
    // Behind the tank, or already touching it.
    if (dist <= 0) continue;
    nearestEnemy = std::min(nearestEnemy, dist);
  }
  // On a tie the tile wins.
  if (nearestEnemy < out.distance) {
    out.first = ShotTrace::Hit::Enemy;
    out.distance = nearestEnemy;
    out.intoWall = false;
  } else if (nearestEnemy < std::numeric_limits<float>::max() && tileHit == ShotTrace::Hit::Brick) {
    out.enemyBeyond = true;
  }
  for (const ShellSight& s : view.enemyShells()) {
    if (std::fabs(acrossOf(s.at) - across) >= 2 * kShellHalf + 0.02f) continue;
    const float dist = alongOf(s.at);
    // Speed against the shot's direction; zero or less means the shell flies across or away and
    // cannot be met head on.
    const float closing = -(vert ? s.velocity.y : s.velocity.x) * sign;
    if (dist <= 0 || closing <= 0 || dist >= out.distance) continue;
    out.first = ShotTrace::Hit::EnemyShell;
    out.distance = dist;
    out.intoWall = false;
  }
  return out;
}

// Stepping back by kMuzzle cancels the muzzle offset in traceShot, so the scan starts in the
// shell's own cell. The shell does not block itself, since it flies the same way and is not
// closing. Brick still in front of the base makes the answer false.
bool reachesBase(const BattleView& view, vx::Vec2 at, Dir d) {
  // Traced as if fired by a tank just behind the shell.
  return traceShot(view, at - unitOf(d) * kMuzzle, d).first == ShotTrace::Hit::Base;
}

}  // namespace autopilot
