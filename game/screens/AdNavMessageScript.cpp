/*
 * Shows a message screen before a level load, or skips it when phone control is off. build creates
 * the host object and fills the script's references from the layout; onStart then takes the scene
 * name and either runs the countdown routine or loads at once. An OK press only sets
 * m_bWaitComplete, which the routine polls, so a press and a run-out count both end in the same
 * goOn call.
 */
#include "game/screens/AdNavMessageScript.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/input/DetectAndroidTV.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/ScreenLayout.h"

void AdNavMessageScript::goOn(const std::string& sceneName) { game::MapLoader::Application_LoadLevel(world(), sceneName); }

void AdNavMessageScript::onStart() {
  const std::string target = m_sstrSceneName.empty() ? "Map 1" : m_sstrSceneName;
  if (game::GlobalQV::m_sbPhoneControl) startRoutine(countdown(target, 5));
  else goOn(target);
}

// sceneName is taken by value because the routine lives on across its waits, after onStart's local
// target is gone.
vx::Routine AdNavMessageScript::countdown(std::string sceneName, int seconds) {
  game::setShown(AdNavMessageTVText.get(), false);
  game::setShown(AdNavMessageMobileText.get(), false);
  game::setShown(DetectAndroidTV::m_sbIsTV ? AdNavMessageTVText.get() : AdNavMessageMobileText.get(), true);
  game::setShown(goAdNavMessage.get(), true);
  m_bWaitComplete = false;
  if (OkButton) world().service<vx::UiSystem>().select(OkButton.get());
  vx::Label* ok = game::ScreenLayout::labelOf(OkButtonText.get());
  const std::string s = ok ? ok->text() : "";
  // Counts down to and including 0: 5 gives six labels, (5) to (0), each held for ten waits of 0.1
  // s, about 6 s in all. The flag is tested at every step, so OK takes effect after about 0.1 s,
  // not a whole second.
  for (int i = seconds; i >= 0 && !m_bWaitComplete; --i) {
    game::setText(ok, s + " (" + std::to_string(i) + ")");
    for (int step = 0; step < 10 && !m_bWaitComplete; ++step) co_await vx::waitSeconds(0.1f);
  }
  goOn(sceneName);
}

void AdNavMessageScript::build(vx::World& world) {
  vx::Object* host = world.create("AdNavMessage");
  auto* script = host->add<AdNavMessageScript>();
  const vx::Ref<AdNavMessageScript> self = script;
  const vx::UiHandlers handlers{{"OkButtonClicked", [self](const std::string&) { if (self) self->OkButtonClicked(); }}};
  const game::ScreenLayout screen(world, "AdNavMessage", handlers, {{"OK", "OkButtonClicked", ""}});
  if (vx::Object* root = screen.root()) root->setParent(host, false);
  script->goAdNavMessage = screen.get("goAdNavMessage");
  script->AdNavMessageTVText = screen.get("AdNavMessageTVText");
  script->AdNavMessageMobileText = screen.get("AdNavMessageMobileText");
  script->OkButton = screen.get("OkButton");
  if (!script->OkButton) script->OkButton = screen.get("OkButtonClicked");
  script->OkButtonText = screen.get("OkButtonText");
  // Without a separate text object the label is looked up from the button itself.
  if (!script->OkButtonText) script->OkButtonText = script->OkButton;
  if (vx::Object* panel = script->goAdNavMessage.get()) {
    auto* onOff = panel->add<MenuOnOffScript>();
    onOff->DefaultGameObject = script->OkButton;
  }
}

void MenuOnOffScript::onEnable() {
  invoke(
      [this] {
        if (DefaultGameObject) world().service<vx::UiSystem>().select(DefaultGameObject.get());
      },
      0.05f);
}
