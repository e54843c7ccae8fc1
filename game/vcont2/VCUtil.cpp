/*
 * Turns the phones' button states, read from VController's slots, into menu steps by comparing
 * them with those of the previous call. That earlier state is shared in the one VCUtil, so a
 * second update straight after the first finds no change and yields no step.
 */
#include "game/vcont2/VCUtil.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/vcont2/VController.h"

namespace vcont2 {

namespace {
bool SetBoolAny(const VController::Slots& slots) { return std::any_of(slots.begin(), slots.end(), [](bool b) { return b; }); }
}  // namespace

VCUtil& VCUtil::instance() {
  static VCUtil util;
  return util;
}

vx::UiActionSet VCUtil::UpdateNavigateSelectable() {
  using V = VController;
  const bool up = SetBoolAny(V::Up), down = SetBoolAny(V::Down), left = SetBoolAny(V::Left), right = SetBoolAny(V::Right),
             fire = SetBoolAny(V::Fire);
  vx::UiActionSet pushed;
  // At most one step comes from a call, fire first: if Fire and Up are let go together, only
  // Submit is sent, and the Up is lost because the flags below are all brought up to date.
  if (bFirePrev && !fire) pushed.set(vx::UiAction::Submit);
  else if (bUpPrev && !up) pushed.set(vx::UiAction::Up);
  else if (bDownPrev && !down) pushed.set(vx::UiAction::Down);
  else if (bLeftPrev && !left) pushed.set(vx::UiAction::Left);
  else if (bRightPrev && !right) pushed.set(vx::UiAction::Right);
  bUpPrev = up, bDownPrev = down, bLeftPrev = left, bRightPrev = right, bFirePrev = fire;
  return pushed;
}

void VCUtil::ResetButtons() { instance().ResetButtonsImplem(); }

void VCUtil::ResetButtonsImplem() {
  bUpPrev = bDownPrev = bLeftPrev = bRightPrev = bFirePrev = false;
  if (!VController::m_bIsInit) return;
  // Clearing bFirePrev alone would not do: a Fire slot still true would set it again at the next
  // update, and letting go would then click.
  VController::Fire[0] = VController::Fire[1] = false;
  VController::StartBtn[0] = VController::StartBtn[1] = false;
}

void VCUtil::SetSelectedGameObject(vx::UiSystem& ui, vx::Object* control) {
  vx::log::debug("SetSelectedGameObject: ", control ? control->name() : std::string("(none)"));
  ui.select(control);
}

void addPhoneMenuActions(vx::World& world) { world.service<vx::UiSystem>().actions().addSource(std::make_unique<PhoneMenuActions>()); }

}  // namespace vcont2
