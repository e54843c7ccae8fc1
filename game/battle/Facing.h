#pragma once
// The four facings of tanks and shells, kept as the strings "UP", "DOWN", "LEFT", "RIGHT".
#include <string_view>

#include "engine/core/Math.h"

namespace facing {

// Rotation angles of a facing; sprites are drawn facing up, and DOWN and LEFT are mirrors.
vx::Vec3 rotationOf(std::string_view direction);
// Unit vector of a facing; an unknown name gives (0, 0).
vx::Vec2 unitOf(std::string_view direction);
// The facing a velocity points along (its larger component decides); (0, 0) gives "".
std::string_view ofVector(vx::Vec2 v);
// "UP" <-> "DOWN", "LEFT" <-> "RIGHT"; an unknown name gives itself.
std::string_view reverseOf(std::string_view direction);

}  // namespace facing
