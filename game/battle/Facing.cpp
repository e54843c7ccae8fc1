/*
 * Converts between facing names, sprite rotations and direction vectors, keeping no state, so
 * tanks and shells agree on what a name means.
 */
#include "game/battle/Facing.h"

#include <cmath>

namespace facing {

vx::Vec3 rotationOf(std::string_view direction) {
  if (direction == "DOWN") return {180, 0, 0};
  if (direction == "LEFT") return {180, 0, 90};
  if (direction == "RIGHT") return {0, 0, -90};
  // UP and unknown names both end here, though unitOf gives an unknown name no movement.
  return {0, 0, 0};
}

vx::Vec2 unitOf(std::string_view direction) {
  if (direction == "UP") return {0, 1};
  if (direction == "DOWN") return {0, -1};
  if (direction == "LEFT") return {-1, 0};
  if (direction == "RIGHT") return {1, 0};
  return {0, 0};
}

std::string_view ofVector(vx::Vec2 v) {
  if (v.x == 0 && v.y == 0) return "";
  // A tie counts as vertical: (1, 1) gives "UP".
  if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? "RIGHT" : "LEFT";
  return v.y > 0 ? "UP" : "DOWN";
}

std::string_view reverseOf(std::string_view direction) {
  if (direction == "UP") return "DOWN";
  if (direction == "DOWN") return "UP";
  if (direction == "LEFT") return "RIGHT";
  if (direction == "RIGHT") return "LEFT";
  return direction;
}

}  // namespace facing
