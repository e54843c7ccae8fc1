/*
 * Keeps a list of joystick bindings under each axis name, so one axis can have several sources;
 * binding again adds to the list, and clearing drops it whole.
 */
#include "engine/input/AxisMap.h"

#include <utility>

namespace vx {

AxisMap AxisMap::standard() {
  AxisMap map;
  auto bindStick = [&map](const std::string& suffix, int joystick) {
    map.bind("Horizontal" + suffix, {joystick, pad::LeftX, false});
    map.bind("Horizontal" + suffix, {joystick, pad::DpadX, false});
    map.bind("Vertical" + suffix, {joystick, pad::LeftY, true});
    map.bind("Vertical" + suffix, {joystick, pad::DpadY, true});
  };
  bindStick("", kAnyJoystick);
  // "Horizontal J2" is bound to joystick 2 alone, while plain "Horizontal" takes any.
  for (int n = 1; n <= 4; ++n) bindStick(" J" + std::to_string(n), n);
  return map;
}

void AxisMap::bind(std::string name, AxisBinding binding) {
  axes_[std::move(name)].push_back(binding);
}

void AxisMap::clear(std::string_view name) {
  if (auto it = axes_.find(name); it != axes_.end()) axes_.erase(it);
}

const std::vector<AxisBinding>& AxisMap::bindings(std::string_view name) const {
  static const std::vector<AxisBinding> kNone;
  auto it = axes_.find(name);
  // An unknown name yields a shared empty list and adds no entry.
  return it == axes_.end() ? kNone : it->second;
}

}  // namespace vx
