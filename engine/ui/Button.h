#pragma once
// A control that runs its action when clicked: a pointer pressed on it and lifted inside,
// or submit while it is selected.
#include <functional>

#include "engine/ui/Selectable.h"

namespace vx {

class Button : public Selectable {
 public:
  Button() = default;
  explicit Button(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

  void setOnClick(std::function<void()> action) { onClick_ = std::move(action); }
  // Runs the action, if the button can take the selection. A failing action is logged.
  void click();

 protected:
  void submit() override { click(); }

 private:
  std::function<void()> onClick_;
};

}  // namespace vx
