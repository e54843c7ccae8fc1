#include "game/scenes/GameOverStandIn.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace {

// Enter, Space or a pad's fire button plays on: the next level after a win, the same one again
// after a loss (the store was prepared for a fresh game then); past the last level, level 1.
struct PlayOnKeys : vx::Behaviour {
  bool won = false;

  void onUpdate() override {
    const auto& input = world().service<vx::Input>();
    if (!input.pressed(vx::Key::Enter) && !input.pressed(vx::Key::Space) &&
        !input.pressed(vx::JoystickButton{vx::kAnyJoystick, 0}))
      return;
    const int picked = game::keys::read(game::keys::kLevelPicked);
    int next = won ? picked + 1 : picked;
    if (!exists(next)) next = 1;
    game::MapLoader::Application_LoadLevel(next);
  }

  bool exists(int level) const {
    if (game::GameParams::GetLevelSet() == 0) return world().hasScene("Map " + std::to_string(level));
    return game::MapLoader::LevelFileName(level) != nullptr;
  }
};

}  // namespace

void GameOverStandIn::registerScene(vx::World& world) {
  world.registerScene(kScene, [](vx::World& w) {
    vx::Object* canvas = w.create("Canvas");
    canvas->add<vx::Canvas>();
    const bool won = game::keys::read(game::keys::kIsGameSuccess) == "TRUE";
    const int score = game::keys::read(game::keys::kScore);
    // The game-over screen is where a new high score is recorded (and posted to the boards).
    const bool highScore = game::GlobalQV::SetHighScore(score);
    vx::Object* result = w.create("LevelResultText", canvas);
    result->add<vx::RectLayout>(vx::Vec2{600, highScore ? 240.0f : 120.0f}, vx::Vec2{0, -60});
    const std::string resultText = std::string(won ? "Mission\nSuccess" : "GAME\nOVER") + (highScore ? "\n\nHIGH\nSCORE" : "");
    result->add<vx::Label>(resultText, 48)->setAlign(vx::TextAlign::Center);
    vx::Object* points = w.create("score", canvas);
    points->add<vx::RectLayout>(vx::Vec2{600, 60}, vx::Vec2{0, 60});
    points->add<vx::Label>(std::to_string(score), 36)->setAlign(vx::TextAlign::Center);
    vx::Object* hint = w.create("HintText", canvas);
    hint->add<vx::RectLayout>(vx::Vec2{600, 40}, vx::Vec2{0, 140});
    hint->add<vx::Label>(won ? "Enter: next level" : "Enter: play again", 20)->setAlign(vx::TextAlign::Center);
    canvas->add<PlayOnKeys>()->won = won;
  });
}
