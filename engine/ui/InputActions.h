#pragma once
// The keyboard's and the gamepads' menu actions, read from the Input service. The bindings
// are tables with defaults set here:
//   keyboard  arrows move; Enter, keypad Enter, Space and a TV remote's OK submit;
//             Escape and the Back key cancel
//   gamepads  d-pad and left stick move; A submits; back / select cancels
// A stick counts as held past `push` and as let go only under `rest`, so a push that wobbles
// around the threshold is still one step.
#include <array>
#include <utility>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/ui/UiActions.h"

namespace vx {

class Input;

class KeyboardActions : public UiActionSource {
 public:
  using Bindings = std::vector<std::pair<Key, UiAction>>;
  static Bindings defaultBindings();

  explicit KeyboardActions(const Input& input, Bindings bindings = defaultBindings())
      : input_(input), bindings_(std::move(bindings)) {}
  UiActionSample read() override;

 private:
  const Input& input_;
  Bindings bindings_;
};

class GamepadActions : public UiActionSource {
 public:
  struct Bindings {
    std::vector<std::pair<int, UiAction>> buttons;  // standard-layout button -> action
    std::vector<int> horizontalAxes, verticalAxes;  // x right, y down
    float push = 0.5f, rest = 0.3f;
  };
  static Bindings defaultBindings();

  explicit GamepadActions(const Input& input, Bindings bindings = defaultBindings())
      : input_(input), bindings_(std::move(bindings)) {}
  UiActionSample read() override;

 private:
  // Per joystick and axis binding: which way it is pushed now (-1, 0, 1).
  struct AxisState {
    std::vector<int> horizontal, vertical;
  };
  void readAxis(int joystick, int axis, int& state, UiAction negative, UiAction positive, UiActionSample& out) const;

  const Input& input_;
  Bindings bindings_;
  std::array<AxisState, kMaxJoysticks> axes_;
};

// The keyboard and gamepad sources, on the layer given.
void addInputActions(UiActions& actions, const Input& input);

}  // namespace vx
