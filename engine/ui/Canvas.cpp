/*
 * Derives a canvas's scale and layout frame from the UiSystem's current screen size. Nothing is
 * cached, so a resized screen counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace vx {

void Canvas::setReferenceSize(Vec2 pixels) {
  // Zero or negative sizes are ignored because scaleFactor() divides by both sides.
  if (pixels.x > 0 && pixels.y > 0) referenceSize_ = pixels;
}

float Canvas::scaleFactor() const {
  if (scaling_ == Scaling::ConstantPixels) return 1;
  const Vec2 screen = object().world().service<UiSystem>().screenSize();
  // The smaller ratio keeps the whole reference visible: 1920 x 1440 over 1280 x 720 gives
  // min(1.5, 2) = 1.5.
  return std::min(screen.x / referenceSize_.x, screen.y / referenceSize_.y);
}

UiFrame Canvas::frame() const {
  const Vec2 screen = object().world().service<UiSystem>().screenSize();
  const float s = scaleFactor();
  return {{0, 0, screen.x, screen.y}, {screen.x / 2, screen.y / 2}, {s, s}};
}

}  // namespace vx
