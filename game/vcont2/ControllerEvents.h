#pragma once
// The controller screen of a phone that drives another device's game: its buttons (and the
// on-screen joystick and fire there) send button messages to the host. Only that screen has
// one; everywhere else `instance` is null and nothing is sent. The sending itself comes with
// the phone link; until then the operations only log.
#include <string>

#include "engine/core/Component.h"

namespace vcont2 {

class ControllerEvents : public vx::Behaviour {
 public:
  static inline ControllerEvents* instance = nullptr;

  void UpButtonPressed() { send("UP", true); }
  void UpButtonReleased() { send("UP", false); }
  void DownButtonPressed() { send("DOWN", true); }
  void DownButtonReleased() { send("DOWN", false); }
  void LeftButtonPressed() { send("LEFT", true); }
  void LeftButtonReleased() { send("LEFT", false); }
  void RightButtonPressed() { send("RIGHT", true); }
  void RightButtonReleased() { send("RIGHT", false); }
  void FireButtonPressed() { send("FIRE", true); }
  void FireButtonReleased() { send("FIRE", false); }
  void StartButtonPressed() { send("START", true); }

  void onCreate() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  void send(const char* button, bool pressed);
};

}  // namespace vcont2
