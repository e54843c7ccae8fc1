#include "engine/physics/Sweep.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// Moves along one axis (0 = x, 1 = y); `at` is the origin before the move.
float sweepAxis(int axis, Vec2 at, float target, std::span<const Aabb> movers, std::span<const SweepObstacle> obstacles,
                Vec2 from, float skin) {
  auto lo = [axis](const Aabb& b) { return axis == 0 ? b.min.x : b.min.y; };
  auto hi = [axis](const Aabb& b) { return axis == 0 ? b.max.x : b.max.y; };
  auto loSide = [axis](const Aabb& b) { return axis == 0 ? b.min.y : b.min.x; };
  auto hiSide = [axis](const Aabb& b) { return axis == 0 ? b.max.y : b.max.x; };
  const float start = axis == 0 ? at.x : at.y;
  const float delta = target - start;
  if (delta == 0) return start;
  float end = target;
  for (size_t i = 0; i < movers.size() && i < 32; ++i) {
    const Aabb local = movers[i];
    const Aabb now = local.translated(at);
    const Aabb before = local.translated(from);
    for (const SweepObstacle& o : obstacles) {
      if (!(o.movers & (1u << i))) continue;
      if (overlaps(before, o.box, skin)) continue;  // already inside it: let it get out
      if (!(loSide(o.box) < hiSide(now) - skin && hiSide(o.box) > loSide(now) + skin)) continue;  // beside the path
      if (delta > 0) {
        if (lo(o.box) < hi(now) - skin) continue;  // behind
        // Flush: the origin where this box's far face meets the obstacle's near face,
        // nudged down a float step should rounding put the face a hair inside.
        float flush = lo(o.box) - hi(local);
        while (flush + hi(local) > lo(o.box)) flush = std::nextafter(flush, -INFINITY);
        end = std::min(end, std::max(start, flush));
      } else {
        if (hi(o.box) > lo(now) + skin) continue;
        float flush = hi(o.box) - lo(local);
        while (flush + lo(local) < hi(o.box)) flush = std::nextafter(flush, INFINITY);
        end = std::max(end, std::min(start, flush));
      }
    }
  }
  return end;
}

// The sideways shift (along the other axis) that lets a move blocked along `axis` go on: every
// obstacle flush ahead of a box must overlap it sideways by at most `slip`, all on the same
// side. 0 when there is none (a wall straight ahead, or corners on both sides).
float slipShift(int axis, Vec2 at, float delta, std::span<const Aabb> movers, std::span<const SweepObstacle> obstacles,
                float skin, float slip) {
  const int side = 1 - axis;
  auto lo = [](const Aabb& b, int a) { return a == 0 ? b.min.x : b.min.y; };
  auto hi = [](const Aabb& b, int a) { return a == 0 ? b.max.x : b.max.y; };
  float shift = 0;
  for (size_t i = 0; i < movers.size() && i < 32; ++i) {
    const Aabb now = movers[i].translated(at);
    for (const SweepObstacle& o : obstacles) {
      if (!(o.movers & (1u << i))) continue;
      if (overlaps(now, o.box, skin)) continue;
      if (!(lo(o.box, side) < hi(now, side) - skin && hi(o.box, side) > lo(now, side) + skin)) continue;
      const float gap = delta > 0 ? lo(o.box, axis) - hi(now, axis) : lo(now, axis) - hi(o.box, axis);
      if (gap < -skin || gap > 2 * skin) continue;  // not what stopped the box
      const float up = hi(o.box, side) - lo(now, side);    // shift that clears it on the high side
      const float down = lo(o.box, side) - hi(now, side);  // (negative) on the low side
      const float need = up <= slip ? up : (-down <= slip ? down : 0);
      if (need == 0 || (shift != 0 && (need > 0) != (shift > 0))) return 0;
      shift = std::fabs(need) > std::fabs(shift) ? need : shift;
    }
  }
  return shift;
}

// One axis of the move; when a corner stops it, slips the box sideways past the corner (if the
// way sideways is free) and goes on from there.
Vec2 moveAxis(int axis, Vec2 at, Vec2 to, std::span<const Aabb> movers, std::span<const SweepObstacle> obstacles,
              Vec2 from, float skin, float slip) {
  const float target = axis == 0 ? to.x : to.y;
  const float start = axis == 0 ? at.x : at.y;
  Vec2 out = at;
  (axis == 0 ? out.x : out.y) = sweepAxis(axis, at, target, movers, obstacles, from, skin);
  const float reached = axis == 0 ? out.x : out.y;
  if (slip <= 0 || reached == target) return out;
  const float shift = slipShift(axis, out, target - start, movers, obstacles, skin, slip);
  if (shift == 0) return out;
  Vec2 aside = out;
  const int side = 1 - axis;
  const float sideTarget = (side == 0 ? out.x : out.y) + shift;
  (side == 0 ? aside.x : aside.y) = sweepAxis(side, out, sideTarget, movers, obstacles, from, skin);
  if ((side == 0 ? aside.x : aside.y) != sideTarget) return out;  // no room beside the corner
  Vec2 onward = aside;
  (axis == 0 ? onward.x : onward.y) = sweepAxis(axis, aside, target, movers, obstacles, from, skin);
  const float further = axis == 0 ? onward.x : onward.y;
  return std::fabs(further - start) > std::fabs(reached - start) ? onward : out;
}

}  // namespace

Vec2 sweepMove(Vec2 from, Vec2 to, std::span<const Aabb> movers, std::span<const SweepObstacle> obstacles, float skin,
               float slip) {
  Vec2 at = from;
  at = moveAxis(0, at, {to.x, at.y}, movers, obstacles, from, skin, slip);
  at = moveAxis(1, at, {at.x, to.y}, movers, obstacles, from, skin, slip);
  return at;
}

}  // namespace vx
