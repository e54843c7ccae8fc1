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

}  // namespace

Vec2 sweepMove(Vec2 from, Vec2 to, std::span<const Aabb> movers, std::span<const SweepObstacle> obstacles, float skin) {
  Vec2 at = from;
  at.x = sweepAxis(0, at, to.x, movers, obstacles, from, skin);
  at.y = sweepAxis(1, at, to.y, movers, obstacles, from, skin);
  return at;
}

}  // namespace vx
