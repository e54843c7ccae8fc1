#pragma once
// A horizontal value control, 0..100 unless set otherwise. A pointer sets the value from its
// x across the slider's rectangle (left end = minimum) while it presses; navigation left and
// right steps it. An optional fill and handle (RectLayouts of children of the slider) are
// placed to show the value: the fill spans from the left to the value, the handle sits on it.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace vx {

class RectLayout;

class Slider : public Selectable {
 public:
  float value() const { return value_; }
  // Clamps (and rounds, with whole numbers) the value; the change action runs when it changes.
  void setValue(float v);
  // The same without the change action.
  void setValueSilently(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // The value is clamped into the new range (silently). A reversed range is put in order.
  void setRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool on);
  // 0 (the default): a tenth of the range, at least 1 with whole numbers.
  float navigationStep() const;
  void setNavigationStep(float step) { step_ = step < 0 ? 0 : step; }
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;
  void setOnChange(std::function<void(float)> action) { onChange_ = std::move(action); }

  void setFill(RectLayout* fill);
  void setHandle(RectLayout* handle);

 protected:
  void pointerClick() override {}
  void pointerPress(Vec2 screen) override { pointerDrag(screen); }
  void pointerDrag(Vec2 screen) override;
  bool navigateWithin(NavDirection dir) override;
  void refresh() override;

 private:
  float fit(float v) const;
  void place();

  float min_ = 0, max_ = 100, value_ = 0;
  bool whole_ = false;
  float step_ = 0;
  std::function<void(float)> onChange_;
  Ref<RectLayout> fill_, handle_;
};

}  // namespace vx
