#pragma once
// The backend contract: a backend turns what its devices report into these raw events and
// queues them on the Input service (Input::queue); every rule about held, pressed and released
// lives in Input, so a script that queues the same events replays a session exactly.
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

namespace vx {

struct InputEvent {
  enum class Kind {
    KeyDown, KeyUp,
    ButtonDown, ButtonUp,  // joystick button
    Axis,                  // joystick axis moved to `value`
    Connect,               // a joystick took slot `joystick`; `name` as the device reports it
    Disconnect,            // the joystick of slot `joystick` went away
    Pointer,               // see `pointer`
    FocusLost,             // the window lost the keyboard: everything held is let go
    Text,                  // text typed (UTF-8 in `text`), as the keyboard layout makes it
  };

  Kind kind = Kind::KeyDown;
  Key key = Key::A;
  int joystick = 1;  // 1..kMaxJoysticks
  int index = 0;     // button or axis index
  float value = 0;   // axis value, -1..1
  std::string name;  // joystick name on Connect
  std::string text;  // Text: what was typed
  PointerEvent pointer;

  bool operator==(const InputEvent&) const = default;

  static InputEvent keyDown(Key k) { return withKey(Kind::KeyDown, k); }
  static InputEvent keyUp(Key k) { return withKey(Kind::KeyUp, k); }
  static InputEvent buttonDown(int joy, int button) { return withJoy(Kind::ButtonDown, joy, button); }
  static InputEvent buttonUp(int joy, int button) { return withJoy(Kind::ButtonUp, joy, button); }
  static InputEvent axis(int joy, int axisIndex, float v) {
    InputEvent e = withJoy(Kind::Axis, joy, axisIndex);
    e.value = v;
    return e;
  }
  static InputEvent connect(int joy, std::string deviceName) {
    InputEvent e = withJoy(Kind::Connect, joy, 0);
    e.name = std::move(deviceName);
    return e;
  }
  static InputEvent disconnect(int joy) { return withJoy(Kind::Disconnect, joy, 0); }
  static InputEvent pointerDown(int id, Vec2 at) { return withPointer(PointerAction::Down, id, at); }
  static InputEvent pointerMove(int id, Vec2 at) { return withPointer(PointerAction::Move, id, at); }
  static InputEvent pointerUp(int id, Vec2 at) { return withPointer(PointerAction::Up, id, at); }
  static InputEvent typed(std::string utf8) {
    InputEvent e;
    e.kind = Kind::Text;
    e.text = std::move(utf8);
    return e;
  }
  static InputEvent focusLost() {
    InputEvent e;
    e.kind = Kind::FocusLost;
    return e;
  }

 private:
  static InputEvent withKey(Kind kind, Key k) {
    InputEvent e;
    e.kind = kind;
    e.key = k;
    return e;
  }
  static InputEvent withJoy(Kind kind, int joy, int i) {
    InputEvent e;
    e.kind = kind;
    e.joystick = joy;
    e.index = i;
    return e;
  }
  static InputEvent withPointer(PointerAction action, int id, Vec2 at) {
    InputEvent e;
    e.kind = Kind::Pointer;
    e.pointer = {action, id, at};
    return e;
  }
};

}  // namespace vx
