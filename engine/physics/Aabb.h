#pragma once
// An axis-aligned box in world units: what the physics world keeps for every collider and
// what the swept moves, overlap queries and ray casts test against.
#include <algorithm>

#include "engine/core/Math.h"

namespace vx {

struct Aabb {
  Vec2 min, max;

  static constexpr Aabb around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }
  constexpr Vec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  constexpr Vec2 half() const { return {(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}; }
  constexpr Vec2 size() const { return max - min; }
  constexpr Aabb translated(Vec2 d) const { return {min + d, max + d}; }
  constexpr Aabb expanded(float m) const { return {{min.x - m, min.y - m}, {max.x + m, max.y + m}}; }
  Aabb merged(const Aabb& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
  }
  // Strictly inside, more than `skin` from every face.
  constexpr bool contains(Vec2 p, float skin = 0) const {
    return p.x > min.x + skin && p.x < max.x - skin && p.y > min.y + skin && p.y < max.y - skin;
  }
  constexpr bool operator==(const Aabb&) const = default;
};

// Whether two boxes overlap by more than `skin` on both axes: boxes that only touch (flush
// neighbours, a tank resting against a wall) do not overlap.
constexpr bool overlaps(const Aabb& a, const Aabb& b, float skin = 0) {
  return a.min.x < b.max.x - skin && b.min.x < a.max.x - skin && a.min.y < b.max.y - skin && b.min.y < a.max.y - skin;
}

}  // namespace vx
