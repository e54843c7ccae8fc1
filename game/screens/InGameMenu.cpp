#include "game/screens/InGameMenu.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/audio/AudioPlayerManagerIngame.h"
#include "game/battle/GameManager.h"
#include "game/input/Controller.h"
#include "game/input/PauseKeys.h"

void InGameMenu::onCreate() { registerInstance(); }

void InGameMenu::onStart() {
  if (Panel1) Panel1->setActive(false);
}

void InGameMenu::onDestroy() {
  unregisterInstance();
}

void InGameMenu::onUpdate() {
  ++iFrameCount;
  // The pause keys resume here, as the full menu's resume button will, behind the same guard
  // that keeps the press which opened the menu from closing it. The continue offer is the
  // continue panel's to answer.
  if (mayResume() && PauseKeys::take(world().service<vx::Input>())) Resume();
}

bool InGameMenu::mayResume() const {
  if (!GetShowMenu() || !PauseKeys::guardPassed(iFrameCount)) return false;
  const GameManager* gm = GameManager::instance;
  return !(gm && gm->bCheckContinue);
}

// A tap or click on the panel resumes too: on a touch screen there are no keys to press.
void InGameMenu::OnPanelTapped() {
  if (mayResume()) Resume();
}

void InGameMenu::Resume() {
  if (Controller* c = Controller::instance) {
    if (c->isGamePause) c->OnPauseImplementation();
    c->SetPause(false);
  }
  if (GameManager* gm = GameManager::instance) gm->UnPauseGame();
  else ShowMenu(false);
}

void InGameMenu::ShowMenu(bool show) {
  if (Panel1) Panel1->setActive(show);
  iFrameCount = 0;
}

bool InGameMenu::GetShowMenu() const { return Panel1 && Panel1->activeSelf(); }

void InGameMenu::registerTemplate(vx::World& world) {
  world.registerTemplate(kTemplate, [](vx::World& w) {
    vx::Object* root = w.create("InGameMenu");
    root->add<vx::RectLayout>()->stretch();
    auto* menu = root->add<InGameMenu>();
    // The same template carries the scene's music.
    root->add<vx::AudioSource>();
    root->add<AudioPlayerManagerIngame>();
    vx::Object* panel = w.create("Panel1", root);
    panel->add<vx::RectLayout>(vx::Vec2{420, 160});
    panel->add<vx::Image>(vx::Color{0, 0, 0, 0.75f});
    panel->add<vx::Button>([menu] { menu->OnPanelTapped(); });
    vx::Object* title = w.create("TitleText", panel);
    title->add<vx::RectLayout>()->stretch(16);
    title->add<vx::Label>("Game Paused", 36)->setAlign(vx::TextAlign::Top);
    vx::Object* hint = w.create("HintText", panel);
    hint->add<vx::RectLayout>(vx::Vec2{400, 30}, vx::Vec2{0, 50});
    hint->add<vx::Label>("Esc, Start or tap here: resume", 18)->setAlign(vx::TextAlign::Center);
    menu->Panel1 = panel;
    return root;
  });
}
