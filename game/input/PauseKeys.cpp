/*
 * Tests the pause sources in turn and stops at the first one pressed; any hit clears both phone
 * start flags, even if it came from a pad or key, so no phone press is left over.
 */
#include "game/input/PauseKeys.h"

#include "engine/input/Input.h"
#include "game/vcont2/VController.h"

using vcont2::VController;

bool PauseKeys::take(const vx::Input& in) {
  const bool pressed = in.pressed(vx::JoystickButton{1, 9}) || in.pressed(vx::JoystickButton{1, 8}) ||
                       in.pressed(vx::JoystickButton{2, 9}) || in.pressed(vx::JoystickButton{2, 8}) ||
                       VController::IsRemoteBack() || in.pressed(vx::Key::Escape) || in.pressed(vx::Key::Back);
  if (pressed) VController::StartBtn[0] = VController::StartBtn[1] = false;
  return pressed;
}
