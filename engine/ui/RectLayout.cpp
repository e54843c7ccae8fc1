/*
 * Turns anchors, pivot, size and offset into screen rectangles by climbing the parent chain on
 * each call. frameOf climbs to the nearest canvas, or to the whole screen, and placeIn applies one
 * layout at a time on the way back. The point conversions and the movers use the same frames, so a
 * changed offset shows in the next query.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace vx {

namespace {

UiFrame screenFrame(World& world) {
  const Vec2 screen = world.service<UiSystem>().screenSize();
  return {{0, 0, screen.x, screen.y}, {screen.x / 2, screen.y / 2}, {1, 1}};
}

}  // namespace

void RectLayout::stretch(float inset) {
  setAnchors({0, 0}, {1, 1});
  size_ = {-2 * inset, -2 * inset};
  offset_ = {0, 0};
}

UiFrame RectLayout::placeIn(const UiFrame& parent) const {
  const Vec2 a0 = parent.rect.pointAt(anchorMin_);
  const Vec2 a1 = parent.rect.pointAt(anchorMax_);
  const Vec2 s = parent.scale;
  const Vec3 own = object().localScale();
  const Vec2 box = a1 - a0;
  // Example: parent 800 by 600 at scale 2, centre anchors and pivot, size 100 by 50, offset (10,
  // 0): the pivot lands at (420, 300) and the rectangle is 200 by 100 at (320, 250).
  const Vec2 pivotPoint{a0.x + box.x * pivot_.x + offset_.x * s.x, a0.y + box.y * pivot_.y + offset_.y * s.y};
  // An inset larger than the box gives a width of zero instead of a negative one.
  const float w = std::max(0.0f, (box.x + size_.x * s.x) * own.x);
  const float h = std::max(0.0f, (box.y + size_.y * s.y) * own.y);
  UiFrame f;
  f.rect = {pivotPoint.x - w * pivot_.x, pivotPoint.y - h * pivot_.y, w, h};
  f.pivot = pivotPoint;
  f.scale = {s.x * own.x, s.y * own.y};
  return f;
}

UiFrame RectLayout::frameOf(const Object& o) {
  if (const auto* canvas = o.get<Canvas>()) return canvas->frame();
  const UiFrame parent = o.parent() ? frameOf(*o.parent()) : screenFrame(o.world());
  if (const auto* layout = o.get<RectLayout>()) return layout->placeIn(parent);
  return parent;
}

UiFrame RectLayout::frame() const { return frameOf(object()); }

UiFrame RectLayout::parentFrame() const {
  const Object& o = object();
  return o.parent() ? frameOf(*o.parent()) : screenFrame(o.world());
}

std::array<Vec2, 4> RectLayout::corners() const {
  const Rect r = rect();
  return {Vec2{r.left(), r.top()}, Vec2{r.right(), r.top()}, Vec2{r.right(), r.bottom()}, Vec2{r.left(), r.bottom()}};
}

Vec2 RectLayout::screenToLocal(Vec2 screen) const {
  const UiFrame f = frame();
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(screen.x - f.pivot.x, f.scale.x), div(screen.y - f.pivot.y, f.scale.y)};
}

Vec2 RectLayout::localToScreen(Vec2 local) const {
  const UiFrame f = frame();
  return {f.pivot.x + local.x * f.scale.x, f.pivot.y + local.y * f.scale.y};
}

void RectLayout::setScreenPosition(Vec2 screen) {
  const UiFrame now = frame();
  moveByPixels(screen - now.pivot);
}

void RectLayout::moveByPixels(Vec2 pixels) {
  // The parent's scale, not this object's own: placeIn multiplies the offset by the parent's
  // alone.
  const Vec2 s = parentFrame().scale;
  if (s.x == 0 || s.y == 0) return;  // a shrunk-away parent: nowhere to move to
  offset_ = {offset_.x + pixels.x / s.x, offset_.y + pixels.y / s.y};
}

}  // namespace vx
