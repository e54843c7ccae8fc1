#pragma once
// Named axes: the game asks for "Horizontal" or "Vertical J2" and gets -1..1, with positive
// meaning right and up. Each name is bound to one or more raw joystick axes; the strongest
// of them (largest magnitude) wins, so a stick and a d-pad can drive the same axis.
//
// The standard table (AxisMap::standard), on the pad layout of Gamepad.h:
//   "Horizontal"      any joystick: left stick x, d-pad x
//   "Vertical"        any joystick: left stick y, d-pad y, both inverted (raw y grows down)
//   "Horizontal J<n>" joystick n (1..4): left stick x, d-pad x
//   "Vertical J<n>"   joystick n (1..4): left stick y, d-pad y, both inverted
// The keyboard feeds no axis; the game reads the arrow keys itself.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"

namespace vx {

struct AxisBinding {
  int joystick = kAnyJoystick;  // 1..kMaxJoysticks, or kAnyJoystick for the strongest of all
  int axis = 0;                 // raw axis index, 0..kJoystickAxes-1
  bool invert = false;
};

class AxisMap {
 public:
  static AxisMap standard();

  // Adds one more source to the named axis.
  void bind(std::string name, AxisBinding binding);
  void clear(std::string_view name);
  bool has(std::string_view name) const { return axes_.find(name) != axes_.end(); }
  // Empty for an unknown name.
  const std::vector<AxisBinding>& bindings(std::string_view name) const;

 private:
  std::map<std::string, std::vector<AxisBinding>, std::less<>> axes_;
};

}  // namespace vx
