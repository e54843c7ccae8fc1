#include "game/scenes/GameOverStandIn.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"

void GameOverStandIn::registerScene(vx::World& world) {
  world.registerScene(kScene, [](vx::World& w) {
    vx::Object* canvas = w.create("Canvas");
    canvas->add<vx::Canvas>();
    const bool won = vx::store().getString("isGameSuccess") == "TRUE";
    const int score = vx::store().getInt("score", 0);
    vx::Object* result = w.create("LevelResultText", canvas);
    result->add<vx::RectLayout>(vx::Vec2{600, 120}, vx::Vec2{0, -60});
    result->add<vx::Label>(won ? "Mission\nSuccess" : "GAME\nOVER", 48)->setAlign(vx::TextAlign::Center);
    vx::Object* points = w.create("score", canvas);
    points->add<vx::RectLayout>(vx::Vec2{600, 60}, vx::Vec2{0, 60});
    points->add<vx::Label>(std::to_string(score), 36)->setAlign(vx::TextAlign::Center);
  });
}
