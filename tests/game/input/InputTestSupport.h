#pragma once
// A level's input side, headless: the input reader, the tanks it drives (out of play, so a
// move request shows as the tank's new direction until the test lets it take the next one),
// and input fed as the raw events a backend would queue.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "game/battle/Player.h"
#include "game/input/Controller.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/InGameMenu.h"
#include "game/vcont2/VController.h"

namespace input_test {

using game::GlobalQV;
using vcont2::VController;

inline void resetStatics() {
  GlobalQV::SetPlayerCount(1);
  GlobalQV::iP1ControllerIndex = GlobalQV::iP2ControllerIndex = -1;
  GlobalQV::bP1XiaomiRC = GlobalQV::bP2XiaomiRC = false;
  VController::Up = VController::Down = VController::Left = VController::Right = VController::Fire = VController::StartBtn = {};
}

class InputWorld {
 public:
  explicit InputWorld(int players, std::vector<vx::InputEvent> beforeStart = {}) {
    vx::log::setQuiet(true);
    resetStatics();
    GlobalQV::SetPlayerCount(players);
    p1 = tank(0);
    p2 = tank(1);
    reader = world.create("Controller")->add<Controller>();
    send(std::move(beforeStart));  // devices already there when the level starts
  }
  ~InputWorld() { resetStatics(); }

  // The in-game menu, as the battle controller makes it, having counted `frames`.
  InGameMenu* menu(int frames) {
    if (!InGameMenu::instance) {
      InGameMenu::registerTemplate(world);
      world.instantiate(InGameMenu::kTemplate);
    }
    InGameMenu::instance->iFrameCount = frames;
    return InGameMenu::instance;
  }

  // One frame with these events arriving before it.
  void send(std::vector<vx::InputEvent> events) {
    for (auto& e : events) input.queue(std::move(e));
    world.step(1.0f / 30);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) send({});
  }
  // The direction the tank took in the last frame ("" for none); the tank is then idle again.
  static std::string took(Player* p) {
    const std::string d = p->finishMove ? "" : p->direction;
    p->finishMove = true;
    p->direction = "UP";
    return d;
  }

  vx::Context context;  // before the world: it outlives it
  vx::World world{context};
  vx::Input& input = world.service<vx::Input>();
  Player* p1 = nullptr;
  Player* p2 = nullptr;
  Controller* reader = nullptr;

 private:
  Player* tank(int id) {
    auto* p = world.create(id == 0 ? "Player1" : "Player2")->add<Player>();
    p->id = id;
    return p;
  }
};

}  // namespace input_test
