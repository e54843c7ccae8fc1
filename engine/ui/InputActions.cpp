/*
 * Translates held and newly pressed keys, buttons and stick axes into menu actions. Both sources
 * walk their binding tables and merge the hits into one sample, so several inputs can drive the
 * same action. Keys and buttons get their press edge from Input, while axes have none, so
 * GamepadActions remembers each axis's direction between reads. A second read() with the same
 * stick position therefore reports it as held but no longer pressed.
 */
#include "engine/ui/InputActions.h"

#include <cmath>

#include "engine/input/Input.h"

namespace vx {

KeyboardActions::Bindings KeyboardActions::defaultBindings() {
  return {{Key::Up, UiAction::Up},         {Key::Down, UiAction::Down},       {Key::Left, UiAction::Left},
          {Key::Right, UiAction::Right},   {Key::Enter, UiAction::Submit},    {Key::KeypadEnter, UiAction::Submit},
          {Key::Space, UiAction::Submit},  {Key::Select, UiAction::Submit},   {Key::Escape, UiAction::Cancel},
          {Key::Back, UiAction::Cancel}};
}

UiActionSample KeyboardActions::read() {
  UiActionSample out;
  for (const auto& [key, action] : bindings_) {
    if (input_.held(key)) out.held.set(action);
    if (input_.pressed(key)) out.pressed.set(action);
  }
  return out;
}

GamepadActions::Bindings GamepadActions::defaultBindings() {
  Bindings b;
  b.buttons = {{pad::DpadUp, UiAction::Up},       {pad::DpadDown, UiAction::Down},
               {pad::DpadLeft, UiAction::Left},   {pad::DpadRight, UiAction::Right},
               {pad::South, UiAction::Submit},    {pad::BackButton, UiAction::Cancel}};
  b.horizontalAxes = {pad::LeftX, pad::DpadX};
  b.verticalAxes = {pad::LeftY, pad::DpadY};
  return b;
}

// Turns an analogue axis into -1, 0 or 1 and updates `state`, the direction kept from the previous
// read.
void GamepadActions::readAxis(int joystick, int axis, int& state, UiAction negative, UiAction positive,
                              UiActionSample& out) const {
  const float v = input_.rawAxis(joystick, axis);
  int now = state;
  // Between rest and push the old direction stays: with 0.5 and 0.3, readings of 0.6, 0.4, 0.2
  // give 1, 1, 0.
  if (std::fabs(v) >= bindings_.push) now = v < 0 ? -1 : 1;
  else if (std::fabs(v) < bindings_.rest) now = 0;
  else if (state != 0 && (v < 0) != (state < 0)) now = 0;  // swung past the middle
  if (now != 0) {
    const UiAction a = now < 0 ? negative : positive;
    out.held.set(a);
    // Only a change of direction is a press, so a stick held over is one step; a jump from 0.6 to
    // -0.6 between reads counts as a new one.
    if (now != state) out.pressed.set(a);
  }
  state = now;
}

UiActionSample GamepadActions::read() {
  UiActionSample out;
  for (int j = 1; j <= kMaxJoysticks; ++j) {
    // Joysticks are numbered from 1, the array from 0.
    AxisState& st = axes_[static_cast<size_t>(j - 1)];
    // State is matched to bindings by index; the first read grows the lists with zeros, meaning
    // centred.
    st.horizontal.resize(bindings_.horizontalAxes.size());
    st.vertical.resize(bindings_.verticalAxes.size());
    if (!input_.connected(j)) {
      // Forgetting the direction on disconnect makes a stick already pushed on reconnection count
      // as a fresh press.
      std::fill(st.horizontal.begin(), st.horizontal.end(), 0);
      std::fill(st.vertical.begin(), st.vertical.end(), 0);
      continue;
    }
    for (const auto& [button, action] : bindings_.buttons) {
      if (input_.held(JoystickButton{j, button})) out.held.set(action);
      if (input_.pressed(JoystickButton{j, button})) out.pressed.set(action);
    }
    for (size_t i = 0; i < bindings_.horizontalAxes.size(); ++i)
      readAxis(j, bindings_.horizontalAxes[i], st.horizontal[i], UiAction::Left, UiAction::Right, out);
    for (size_t i = 0; i < bindings_.verticalAxes.size(); ++i)
      readAxis(j, bindings_.verticalAxes[i], st.vertical[i], UiAction::Up, UiAction::Down, out);
  }
  return out;
}

void addInputActions(UiActions& actions, const Input& input) {
  actions.addSource(std::make_unique<KeyboardActions>(input));
  actions.addSource(std::make_unique<GamepadActions>(input));
}

}  // namespace vx
