#pragma once
// The controller's buttons as the link and the controller screens offer them: each press and
// release is one call, handed on to `button` with its code on the wire.
#include <cstdint>

#include "game/vcont2/WireCodes.h"

namespace vcont2 {

class ControllerButtons {
 public:
  void UpButtonPressed() { button(wire::kUp, true); }
  void UpButtonReleased() { button(wire::kUp, false); }
  void DownButtonPressed() { button(wire::kDown, true); }
  void DownButtonReleased() { button(wire::kDown, false); }
  void LeftButtonPressed() { button(wire::kLeft, true); }
  void LeftButtonReleased() { button(wire::kLeft, false); }
  void RightButtonPressed() { button(wire::kRight, true); }
  void RightButtonReleased() { button(wire::kRight, false); }
  void FireButtonPressed() { button(wire::kFire, true); }
  void FireButtonReleased() { button(wire::kFire, false); }
  void StartButtonPressed() { button(wire::kStart, true); }
  void StartButtonReleased() { button(wire::kStart, false); }

  virtual void button(uint8_t pressCode, bool pressed) = 0;

 protected:
  ~ControllerButtons() = default;
};

}  // namespace vcont2
