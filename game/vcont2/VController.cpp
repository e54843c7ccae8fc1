/*
 * Keeps the phones' buttons as static flags, one per slot: SetButton writes them, ReleaseSlot
 * clears a slot, and the IsRemote calls read and clear in one go.
 */
#include "game/vcont2/VController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/vcont2/NWInfo.h"

namespace vcont2 {

void VController::DoInit() {
  if (m_bIsInit) return;
  Up = Down = Left = Right = Fire = StartBtn = Slots{};
  m_bIsInit = true;
}

void VController::SetButton(std::string_view button, int slot, bool pressed) {
  DoInit();
  if (NWInfo::instance && NWInfo::instance->Logging())
    NWInfo::instance->Debug_Log(vx::log::concat("SetButton: ", button, " ", slot, " ", pressed));
  // Only the incoming name is upper-cased, so the names compared with must be in capitals: "Up"
  // matches "UP". The cast matters because toupper is undefined for a negative char.
  auto is = [&button](std::string_view upper) {
    return button.size() == upper.size() &&
           std::equal(button.begin(), button.end(), upper.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
  };
  Slots* target = is("UP") ? &Up : is("DOWN") ? &Down : is("LEFT") ? &Left : is("RIGHT") ? &Right
                  : is("FIRE") ? &Fire : is("START") ? &StartBtn : nullptr;
  if (!target) {
    const auto text = vx::log::concat("Unknown btn: ", button, " controller: ", slot, " val: ", pressed);
    if (NWInfo::instance) NWInfo::instance->Debug_Log(text);
    else vx::log::info(text);
    return;
  }
  // Checked before the cast to size_t, which would turn -1 into a huge index.
  if (slot < 0 || slot >= controllerMax) return;
  (*target)[static_cast<size_t>(slot)] = pressed;
}

void VController::ReleaseSlot(int slot) {
  if (slot < 0 || slot >= controllerMax) return;
  for (Slots* buttons : {&Up, &Down, &Left, &Right, &Fire, &StartBtn}) (*buttons)[static_cast<size_t>(slot)] = false;
}

namespace {
// Slots 2 and 3 are neither read nor cleared. A consumed press is not seen again until SetButton
// sets it anew, even if the button stays held.
bool consume(VController::Slots& slots) {
  const bool any = slots[0] || slots[1];
  if (any) slots[0] = slots[1] = false;
  return any;
}
}  // namespace

bool VController::IsRemoteBack() { return consume(StartBtn); }
bool VController::IsRemoteFire() { return consume(Fire); }

}  // namespace vcont2
