#pragma once
// UI placed at world points (a score that floats where a tank was destroyed), through the
// main camera. The camera's pixels are mapped onto the UI's screen should the two sizes differ.
#include <optional>

#include "engine/core/Math.h"

namespace vx {

class RectLayout;
class World;

// The UI screen point where the main camera shows a world point; none without a camera.
std::optional<Vec2> worldToUiPoint(World& world, Vec3 worldPoint);
// The world point (z = 0) the main camera shows at a UI screen point; none without a camera.
std::optional<Vec3> uiPointToWorld(World& world, Vec2 screen);
// Moves a laid-out object so its pivot sits over a world point; false (unmoved) without a camera.
bool placeAtWorldPoint(RectLayout& layout, Vec3 worldPoint);

}  // namespace vx
