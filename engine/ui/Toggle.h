#pragma once
// An on/off switch: a click or submit flips it. An optional checkmark image is shown while on.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace vx {

class Image;

class Toggle : public Selectable {
 public:
  bool isOn() const { return on_; }
  // Changes the state; the change action runs when it really changes.
  void setIsOn(bool on);
  // Changes the state without running the action (loading saved settings into the widget).
  void setIsOnSilently(bool on);
  void setOnChange(std::function<void(bool)> action) { onChange_ = std::move(action); }
  void setCheckmark(Image* image);
  // Flips it, if it can take the selection.
  void flip();

 protected:
  void submit() override { flip(); }
  void refresh() override;

 private:
  bool on_ = false;
  std::function<void(bool)> onChange_;
  Ref<Image> checkmark_;
};

}  // namespace vx
