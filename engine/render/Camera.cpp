/*
 * Maps between world units and screen pixels around the object's position, with one scale for both
 * axes.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"

namespace vx {

void Camera::setScreenSize(Vec2 pixels) {
  // A size of zero or less is ignored, since the conversions divide by the height and by the scale
  // derived from it.
  if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

Vec2 Camera::halfExtents() const {
  return {halfHeight_ * screenSize_.x / screenSize_.y, halfHeight_};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
  const Vec3 centre = object().position();
  const float ppu = pixelsPerUnit();
  // With the default size and half height the scale is 72, so a point one unit right of and above
  // the centre lands at (712, 288).
  return {(world.x - centre.x) * ppu + screenSize_.x / 2, screenSize_.y / 2 - (world.y - centre.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  const Vec3 centre = object().position();
  const float ppu = pixelsPerUnit();
  return {centre.x + (screen.x - screenSize_.x / 2) / ppu, centre.y + (screenSize_.y / 2 - screen.y) / ppu, 0};
}

std::optional<Rect> Camera::worldClipOnScreen() const {
  if (!clip_) return std::nullopt;
  // World y grows upward, so the box's max.y becomes the top edge.
  const Vec2 topLeft = worldToScreen({clip_->min.x, clip_->max.y, 0});
  const Vec2 bottomRight = worldToScreen({clip_->max.x, clip_->min.y, 0});
  return Rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

Camera* Camera::main(World& world) {
  for (auto* camera : world.findComponents<Camera>())
    if (camera->enabled()) return camera;
  return nullptr;
}

}  // namespace vx
