/*
 * Holds an on/off flag and keeps the checkmark's visibility in step with it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace vx {

void Toggle::setIsOn(bool on) {
  if (on == on_) return;
  // The flag and checkmark change before the action runs, so isOn already gives the new state
  // inside it.
  setIsOnSilently(on);
  if (onChange_) {
    auto action = onChange_;
    World::guarded("toggle change", [&] { action(on); });
  }
}

void Toggle::setIsOnSilently(bool on) {
  on_ = on;
  if (auto* mark = checkmark_.get()) mark->setVisible(on_);
}

void Toggle::setCheckmark(Image* image) {
  checkmark_ = image;
  if (image) image->setVisible(on_);
}

void Toggle::flip() {
  if (canSelect()) setIsOn(!on_);
}

void Toggle::refresh() {
  Selectable::refresh();
  if (auto* mark = checkmark_.get()) mark->setVisible(on_);
}

}  // namespace vx
