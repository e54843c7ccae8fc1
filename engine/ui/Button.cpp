#include "engine/ui/Button.h"

#include "engine/core/World.h"

namespace vx {

void Button::click() {
  if (!canSelect() || !onClick_) return;
  auto action = onClick_;  // the action may replace itself or destroy the button
  World::guarded("button click", action);
}

}  // namespace vx
