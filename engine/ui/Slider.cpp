/*
 * Keeps a value inside its range and mirrors it in the anchors of the fill and handle. Pointer and
 * navigation input go through setValue, which may run the change action; range and rounding
 * changes take the silent path. Both paths end in fit and place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectLayout.h"

namespace vx {

float Slider::fit(float v) const {
  // std::clamp lets NaN through, since its comparisons with NaN are false.
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  return whole_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
  const float before = value_;
  setValueSilently(v);
  if (value_ != before && onChange_) {
    // Calls a copy, so an action that replaces itself through setOnChange does not destroy the
    // function while it runs.
    auto action = onChange_;
    const float now = value_;
    World::guarded("slider change", [&] { action(now); });
  }
}

void Slider::setValueSilently(float v) {
  value_ = fit(v);
  place();
}

void Slider::setRange(float min, float max) {
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  setValueSilently(value_);
}

void Slider::setWholeNumbers(bool on) {
  whole_ = on;
  setValueSilently(value_);
}

float Slider::navigationStep() const {
  const float step = step_ > 0 ? step_ : (max_ - min_) / 10;
  // With whole numbers over 0..4 a tenth is 0.4, which rounds to 0; the floor of 1 keeps the step
  // moving.
  return whole_ ? std::max(1.0f, std::round(step)) : step;
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::pointerDrag(Vec2 screen) {
  const auto* layout = get<RectLayout>();
  if (!layout) return;
  const Rect r = layout->rect();
  if (r.w <= 0) return;
  // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25, so 25 on a 0..100
  // range.
  const float t = std::clamp((screen.x - r.x) / r.w, 0.0f, 1.0f);
  setValue(min_ + t * (max_ - min_));
}

bool Slider::navigateWithin(NavDirection dir) {
  if (dir != NavDirection::Left && dir != NavDirection::Right) return false;
  setValue(value_ + (dir == NavDirection::Right ? navigationStep() : -navigationStep()));
  return true;
}

void Slider::setFill(RectLayout* fill) {
  fill_ = fill;
  place();
}

void Slider::setHandle(RectLayout* handle) {
  handle_ = handle;
  place();
}

void Slider::place() {
  const float t = normalizedValue();
  if (auto* fill = fill_.get()) fill->setAnchors({0, fill->anchorMin().y}, {t, fill->anchorMax().y});
  if (auto* handle = handle_.get()) handle->setAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
}

void Slider::refresh() {
  Selectable::refresh();
  place();
}

}  // namespace vx
