/*
 * Converts points between the world and the UI by way of the main camera's pixels. Both directions
 * share one ratio per axis, multiplied on the way to the UI and divided on the way back.
 */
#include "engine/ui/WorldPoint.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace vx {
namespace {

// UI pixels per camera pixel, on each axis.
Vec2 uiPerCameraPixel(World& world, const Camera& camera) {
  const Vec2 ui = world.service<UiSystem>().screenSize();
  const Vec2 cam = camera.screenSize();
  // The camera's size is the divisor, so it must not be zero on either axis. A 1280x720 UI over a
  // 640x360 camera gives (2, 2), which takes camera pixel (100, 50) to UI point (200, 100).
  return {ui.x / cam.x, ui.y / cam.y};
}

}  // namespace

std::optional<Vec2> worldToUiPoint(World& world, Vec3 worldPoint) {
  const Camera* camera = Camera::main(world);
  if (!camera) return std::nullopt;
  const Vec2 p = camera->worldToScreen(worldPoint);
  const Vec2 k = uiPerCameraPixel(world, *camera);
  return Vec2{p.x * k.x, p.y * k.y};
}

std::optional<Vec3> uiPointToWorld(World& world, Vec2 screen) {
  const Camera* camera = Camera::main(world);
  if (!camera) return std::nullopt;
  const Vec2 k = uiPerCameraPixel(world, *camera);
  // Undoes the scaling before asking the camera, which works in its own pixels: with a ratio of 2,
  // UI x 200 is camera x 100.
  return camera->screenToWorld({screen.x / k.x, screen.y / k.y});
}

bool placeAtWorldPoint(RectLayout& layout, Vec3 worldPoint) {
  const auto p = worldToUiPoint(layout.world(), worldPoint);
  if (!p) return false;
  layout.setScreenPosition(*p);
  return true;
}

}  // namespace vx
