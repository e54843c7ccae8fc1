#pragma once
// The numbers a game tunes its physics by, in world units. The engine's defaults suit any
// scale; a game hands its own to Physics::setTuning before it builds its colliders.
namespace vx {

struct PhysicsTuning {
  // Boxes closer than this count as touching, not overlapping: flush neighbours neither block
  // a sideways slide nor sit inside a trigger, and a box fits exactly through a gap its size.
  float skin = 0.001f;
  // How far a position-driven body is slipped sideways past a corner that stops it, so a body
  // slightly off a grid still drives into a gap its size. 0: no slipping.
  float cornerSlip = 0;
};

}  // namespace vx
