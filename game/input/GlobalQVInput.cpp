// The gamepad helpers of GlobalQV: which named axes and which fire button belong to a player.
#include <string>

#include "game/progress/GlobalQV.h"

namespace game {
namespace {

std::string joystickAxis(const char* axis, int controllerIndex) { return std::string(axis) + " J" + std::to_string(controllerIndex + 1); }

vx::JoystickButton fireOf(int controllerIndex) {
  if (controllerIndex < 0 || controllerIndex >= static_cast<int>(GlobalQV::aJoystickButton.size())) return vx::JoystickButton::none();
  return GlobalQV::aJoystickButton[static_cast<size_t>(controllerIndex)];
}

}  // namespace

std::string GlobalQV::GetP1X() { return joystickAxis("Horizontal", iP1ControllerIndex < 0 ? 0 : iP1ControllerIndex); }
std::string GlobalQV::GetP1Y() { return joystickAxis("Vertical", iP1ControllerIndex < 0 ? 0 : iP1ControllerIndex); }
std::string GlobalQV::GetP2X() { return joystickAxis("Horizontal", iP2ControllerIndex); }
std::string GlobalQV::GetP2Y() { return joystickAxis("Vertical", iP2ControllerIndex); }

vx::JoystickButton GlobalQV::P1Fire() {
  // Without a gamepad of its own player 1 fires with button 0 of any joystick.
  if (iP1ControllerIndex == -1) return {vx::kAnyJoystick, 0};
  return fireOf(iP1ControllerIndex);
}

vx::JoystickButton GlobalQV::P2Fire() { return fireOf(iP2ControllerIndex); }

}  // namespace game
