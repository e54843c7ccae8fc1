/*
 * Runs a demo game over an idle menu and puts everything back afterwards. AttractMode adds up idle
 * time and calls AttractDemo::start(), which saves the statics, wraps the input poller with the
 * autopilot and loads a level. The demo's object survives scene loads and watches for a press or
 * the end of the game, then stop() returns the input and asks for the menu. The rebuilt menu's
 * AttractMode::onCreate() calls finish() to restore the rest, and its first onUpdate() ends the
 * no-trace state. That order matters: the menu has to find the restored store.
 */
#include "game/scenes/AttractMode.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/autopilot/Autopilot.h"
#include "game/battle/Bot.h"
#include "game/battle/GameManager.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GlobalQV.h"
#include "game/scenes/LevelRun.h"
#include "game/screens/GameOverManager.h"

namespace {

constexpr int kCaptionOrder = 50;  // over the battle's own display

// The levels of set 0 ("Map 1" ... "Map N").
int set0Levels(const vx::World& world) {
  // Counting stops at the first missing name: with Map 1, Map 2 and Map 4 registered the result is
  // 2, and without Map 1 it is 0.
  int n = 0;
  while (world.hasScene("Map " + std::to_string(n + 1))) ++n;
  return n;
}

bool touchBegan(const vx::Input& input) {
  return std::any_of(input.touches().begin(), input.touches().end(), [](const vx::Touch& t) { return t.phase == vx::TouchPhase::Began; });
}

void addCaption(vx::World& world, vx::Object* host) {
  vx::Object* canvas = world.create("AttractCaption", host);
  canvas->add<vx::Canvas>()->setSortingOrder(kCaptionOrder);
  vx::Object* box = world.create("AttractCaptionText", canvas);
  box->add<vx::RectLayout>(vx::Vec2{900, 60}, vx::Vec2{0, 16}, vx::Vec2{0.5f, 0}, vx::Vec2{0.5f, 0});
  auto* label = box->add<vx::Label>(AttractDemo::kCaption, 36);
  label->setAlign(vx::TextAlign::Center);
  label->setColor(vx::Color{1, 0.85f, 0.2f, 1});
}

}  // namespace

// ------------------------------------------------------------------ on the menu

void AttractMode::addTo(vx::World& world) { world.create("AttractMode")->add<AttractMode>(); }

void AttractMode::onCreate() { settling_ = AttractDemo::finish(world()); }

void AttractMode::onUpdate() {
  if (settling_) {
    // The menu's start hooks (its sign-in among them) have run: analytics hear again.
    world().context().endNoTrace();
    settling_ = false;
  }
  const auto& input = world().service<vx::Input>();
  if (input.anyKeyPressed() || touchBegan(input)) {
    idle_ = 0;
    return;
  }
  // Wall-clock time: a menu whose game time stands still is idle all the same.
  idle_ += world().time().unscaledDeltaTime;
  // A scene already asked for goes ahead of the demo. The idle time is not reset here, so start()
  // can be called again on later frames; its own check for a running demo makes that harmless.
  if (idle_ >= kIdleSeconds && world().pendingScene().empty()) AttractDemo::start(world(), world().currentScene());
}

// ------------------------------------------------------------------ the demo

void AttractDemo::start(vx::World& world, const std::string& menu) {
  if (world.findComponent<AttractDemo>() || set0Levels(world) == 0) return;
  vx::Object* host = world.create("AttractDemo");
  world.keepAcrossScenes(host);
  auto* demo = host->add<AttractDemo>();
  addCaption(world, host);
  demo->menu_ = menu;
  // Read before freshGame() and the level load, so finish() puts back the values from before the
  // demo.
  demo->firstLevel_ = Bot::iLevelNum;
  demo->players_ = game::GlobalQV::m_siPlayerCount;
  demo->level_ = world.random().range(1, set0Levels(world));

  world.context().beginNoTrace();
  LevelRun::freshGame(world, 0, 1);
  auto& input = world.service<vx::Input>();
  demo->previousPoller_ = input.poller();
  demo->pilot_ = std::make_shared<autopilot::Autopilot>(world, 1);
  // The earlier poller runs first, so real presses still arrive and can end the demo. The lambda
  // holds its own share of the pilot and does not depend on the demo object.
  input.setPoller([pilot = demo->pilot_, before = demo->previousPoller_](vx::Input& in, int64_t frame) {
    if (before) before(in, frame);
    pilot->feed(in, frame);
  });
  game::MapLoader::Application_LoadLevel(world, demo->level_);
}

bool AttractDemo::finish(vx::World& world) {
  AttractDemo* demo = world.findComponent<AttractDemo>();
  if (!demo) return false;
  // After stop() the input is already handed back; a menu reached any other way still needs it
  // done here.
  if (!demo->stopping_) demo->handBack();
  // The store as it was before the menu reads it; analytics stay silent until AttractMode lets
  // them hear again.
  world.context().store().endScratch();
  Bot::iLevelNum = demo->firstLevel_;
  game::GlobalQV::SetPlayerCount(demo->players_);
  world.destroy(&demo->object());
  return true;
}

bool AttractDemo::someonePressed() const {
  const auto& input = world().service<vx::Input>();
  if (!input.anyKeyPressed()) return touchBegan(input);
  // The autopilot's presses count as pressed keys too, so each key is compared with the pilot's
  // own and only one it did not press ends the demo.
  for (int k = 0; k < vx::kKeyCount; ++k) {
    const auto key = static_cast<vx::Key>(k);
    if (input.pressed(key) && !pilot_->pressed(key)) return true;
  }
  for (int b = 0; b < vx::kJoystickButtons; ++b)
    if (input.pressed(vx::JoystickButton{vx::kAnyJoystick, b})) return true;
  return false;
}

bool AttractDemo::gameIsOver() {
  if (world().currentScene() == GameOverManager::kScene) return true;
  const GameManager* gm = GameManager::instance;
  if (!gm) return false;
  if (gm->bCheckContinue && world().time().timeScale == 0) return true;  // a continue offer waits for a player
  if (gm->isGameOver) ++framesAfterTheEnd_;
  // Each call with the game over adds one, so with a limit of 75 the 76th such call is the first
  // to return true.
  return framesAfterTheEnd_ > kFramesAfterTheEnd;
}

void AttractDemo::onUpdate() {
  if (stopping_) return;
  if (world().currentScene() == menu_) {  // the level never came: nothing to show
    finish(world());
    // No menu was rebuilt in this case, so no AttractMode has settling_ set to end the silence
    // later.
    world().context().endNoTrace();
    return;
  }
  if (someonePressed() || gameIsOver()) stop();
}

void AttractDemo::handBack() {
  stopping_ = true;
  auto& input = world().service<vx::Input>();
  pilot_->letGo(input);
  input.setPoller(previousPoller_);
}

void AttractDemo::stop() {
  handBack();
  world().loadScene(menu_);
}
