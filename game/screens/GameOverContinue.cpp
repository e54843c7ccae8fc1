#include "game/screens/GameOverContinue.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/battle/GameManager.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace {
vx::Object* button(vx::World& w, vx::Object* parent, const char* name, const char* text, vx::Vec2 offset,
                   std::function<void()> action) {
  vx::Object* b = w.create(name, parent);
  b->add<vx::RectLayout>(vx::Vec2{180, 48}, offset);
  b->add<vx::Image>(vx::Color{0.2f, 0.2f, 0.2f, 1});
  b->add<vx::Button>(std::move(action));
  vx::Object* label = w.create("Text", b);
  label->add<vx::RectLayout>()->stretch(8);
  label->add<vx::Label>(text, 22)->setAlign(vx::TextAlign::Center);
  return b;
}
}  // namespace

void GameOverContinue::onEnable() {
  if (Panel1) Panel1->setActive(true);
}

void GameOverContinue::onUpdate() {
  if (!Panel1 || !Panel1->activeInHierarchy()) return;
  auto& ui = world().service<vx::UiSystem>();
  if (!ui.selected() && EndGameButton) ui.select(EndGameButton.get());
  // Arrows, the d-pad, the stick, Enter, Space and A reach the buttons through the UI's menu
  // actions; A and D also step, as the players' left and right keys.
  const auto& input = world().service<vx::Input>();
  if (input.pressed(vx::Key::A)) ui.navigate(vx::NavDirection::Left);
  if (input.pressed(vx::Key::D)) ui.navigate(vx::NavDirection::Right);
}

int GameOverContinue::GetCoins() { return game::keys::read(game::keys::kCoins); }

void GameOverContinue::AddCoins(int n) {
  game::keys::write(game::keys::kCoins, GetCoins() + n);
  game::keys::save();
}

void GameOverContinue::PayCoinsButtonClick() {
  if (GetCoins() < kContinueCoins || !GameManager::instance) return;
  AddCoins(-kContinueCoins);
  game::GlobalQV::m_sbContinuedGame = true;
  game::GlobalQV::m_sbContinuedGameSkipInterstitial = true;
  GameManager::instance->DoContinue();
}

void GameOverContinue::EndGameButtonClick() {
  if (Panel1) Panel1->setActive(false);
  if (GameManager::instance) GameManager::instance->DoEndGame();
}

void GameOverContinue::registerTemplate(vx::World& world) {
  world.registerTemplate(kTemplate, [](vx::World& w) {
    vx::Object* root = w.create("GameOverContinueGo");
    root->add<vx::RectLayout>()->stretch();
    auto* panelBehaviour = root->add<GameOverContinue>();
    vx::Object* panel = w.create("Panel1", root);
    panel->add<vx::RectLayout>(vx::Vec2{460, 220});
    panel->add<vx::Image>(vx::Color{0, 0, 0, 0.8f});
    vx::Object* title = w.create("Title", panel);
    title->add<vx::RectLayout>(vx::Vec2{440, 60}, vx::Vec2{0, -60});
    title->add<vx::Label>("Continue?", 34)->setAlign(vx::TextAlign::Center);
    const vx::Ref<GameOverContinue> self = panelBehaviour;
    button(w, panel, "PayCoinsButton", "50 coins", {-100, 50}, [self] {
      if (self) self->PayCoinsButtonClick();
    });
    panelBehaviour->EndGameButton = button(w, panel, "EndGameButton", "End game", {100, 50}, [self] {
      if (self) self->EndGameButtonClick();
    });
    panelBehaviour->Panel1 = panel;
    // Shown over the pause menu, it owns the selection until it is answered.
    panel->add<vx::FocusScope>()->setFirstSelected(panelBehaviour->EndGameButton.get());
    return root;
  });
}
