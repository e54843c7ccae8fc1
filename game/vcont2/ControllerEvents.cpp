/*
 * Connects a controller screen's buttons to the shared link: presses arrive through the
 * ControllerButtons methods and leave through button, while status texts come back to a label.
 * onStart finds that label and registers the callbacks before it starts the client.
 */
#include "game/vcont2/ControllerEvents.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/vcont2/NWInfo.h"

namespace vcont2 {

namespace {
// The link object, made on demand (the screen's buttons may come before its start).
NWInfo* link(vx::World& world) {
  NWInfo::init(world);
  return NWInfo::instance;
}
}  // namespace

void ControllerEvents::onCreate() {
  registerInstance();
  NWInfo::init(world());
}

void ControllerEvents::onDestroy() { unregisterInstance(); }

void ControllerEvents::onStart() {
  // A label set beforehand is kept. Otherwise the text must begin with "Status:", as rfind from
  // position 0 matches nowhere else; with several such labels the last one found is used.
  if (!statusText)
    for (vx::Label* label : world().findComponents<vx::Label>())
      if (label->text().rfind("Status:", 0) == 0) statusText = label;
  NWInfo* nw = link(world());
  if (!nw) return;
  nw->SetStatusTextSetDebugLog(NWInfo::Guarded(this, &ControllerEvents::SetStatusText),
                               NWInfo::Guarded(this, &ControllerEvents::Debug_Log));
  nw->StartClient();
}

void ControllerEvents::SetStatusText(const std::string& text) {
  if (vx::Label* label = statusText.get()) label->setText(text);
  else vx::log::info("ControllerEvents.SetStatusText (null) : ", text);
}

void ControllerEvents::Debug_Log(const std::string& text) { vx::log::info(text); }

void ControllerEvents::button(uint8_t pressCode, bool pressed) { link(world())->button(pressCode, pressed); }

// Empty callbacks: this screen keeps no list of hosts.
void ControllerEvents::StartDiscovery() { link(world())->StartDiscovery({}, {}); }
void ControllerEvents::JoinAsController() { link(world())->JoinAsController("", {}); }
void ControllerEvents::Disconnect() { link(world())->DisconnectClient(); }
void ControllerEvents::StopDiscovery() { link(world())->StopDiscovery(); }

void ControllerEvents::BackButtonPressed() {
  vx::log::info("Back pressed!");
  world().loadScene("MainMenu");
}

}  // namespace vcont2
