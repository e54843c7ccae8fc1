#pragma once
// The swept, axis-aligned move that keeps position-driven bodies (tanks) out of walls.
// Pure geometry on world-unit boxes; the physics service gathers the obstacles.
#include <cstdint>
#include <span>

#include "engine/physics/Aabb.h"

namespace vx {

struct SweepObstacle {
  Aabb box;          // world units
  uint32_t movers;   // bit i set: blocks mover box i (their layers meet)
};

// Where an origin moving from `from` to `to` ends when its boxes (given relative to the
// origin) may not pass into the obstacles. x is resolved first, then y, each stopping flush
// against the nearest obstacle in the way. An obstacle that only meets a box edge to edge on
// the side (within `skin`) does not block, so a box slides along walls and fits through gaps
// exactly its own size; one it already overlaps is ignored, so it can move out.
// Corners: when the boxes are stopped by obstacles they overlap sideways by at most `slip`
// (a tank a little off the grid driving into a gap), the origin is shifted sideways past them,
// if that way is free, and the move goes on; 0 turns this off.
Vec2 sweepMove(Vec2 from, Vec2 to, std::span<const Aabb> movers, std::span<const SweepObstacle> obstacles, float skin,
               float slip = 0);

}  // namespace vx
