/*
 * Passes the host menu's clicks on to NWInfo, which outlives this screen, and shows what comes
 * back: status texts through a sink, button slots and connected phones by polling every frame.
 */
#include "game/vcont2/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/vcont2/NWInfo.h"
#include "game/vcont2/PadAddressView.h"
#include "game/vcont2/VController.h"

namespace vcont2 {

void MainMenu::onCreate() {
  NWInfo::init(world());
  // Needs init() first, since `instance` may not exist before it.
  NWInfo::instance->SetStatusTextSetDebugLog(NWInfo::Guarded(this, &MainMenu::SetStatusText), NWInfo::Guarded(this, &MainMenu::Debug_Log));
}

void MainMenu::onStart() {
  NWInfo::instance->StartServer();
  world().service<vx::UiSystem>().select(AdvertiseButton.get());
}

void MainMenu::Advertise() {
  NWInfo::instance->Advertise();
  if (PadAddressView* view = PadAddress.get()) view->show();
}
void MainMenu::Controller() { world().loadScene("ControllerScene"); }
void MainMenu::DisconnectAll() { NWInfo::instance->DisconnectAllFromServer(); }
void MainMenu::StopAdvertising() {
  NWInfo::instance->StopAdvertising();
  if (PadAddressView* view = PadAddress.get()) view->show();
}

void MainMenu::PlayGameButton() {
  // NWInfo survives the scene change, so the sinks are emptied here; status texts are then dropped
  // and debug lines go to the engine log.
  NWInfo::instance->SetStatusTextSetDebugLog({}, {});
  world().loadScene("Menu");
}

void MainMenu::SetStatusText(const std::string& text) {
  if (vx::Label* l = StatusText.get()) l->setText(text);
}

void MainMenu::Debug_Log(const std::string& text) { vx::log::info(text); }

void MainMenu::onUpdate() {
  using V = VController;
  if (vx::Label* l = Status2Text.get()) {
    // Shows slots 0 and 1 as digits: "1 0" means that only the first player holds the button.
    auto pair = [](const V::Slots& s) { return std::to_string(b2i(s[0])) + " " + std::to_string(b2i(s[1])); };
    l->setText(" up: " + pair(V::Up) + " dn: " + pair(V::Down) + " L: " + pair(V::Left) + " R: " + pair(V::Right));
  }
  ++ii;
  // The phone list is rebuilt on every 16th update only, while the button line above is refreshed
  // on each one.
  if (ii % 16 != 0) return;
  std::string phones;
  for (const auto& [id, name] : NWInfo::instance->DictFromIdName) phones += id + "|" + name + "\n";
  if (vx::Label* l = Status3Text.get()) l->setText(phones);
}

}  // namespace vcont2
