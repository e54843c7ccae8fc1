#pragma once
// A real level scene ("Map 1" of level set 0 unless told otherwise) with the whole battle, at a
// quiet moment: its level start has run, and the enemies sent at once are gone and no more come.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/battle/Bot.h"
#include "game/battle/GameManager.h"
#include "game/battle/Player.h"
#include "game/battle/TankTemplates.h"
#include "game/levels/MapGame.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "tests/game/GameWorldFixture.h"

namespace battle_test {

constexpr int kFramesToAppear = 46;  // 1.5 s, and the frame that acts on it

struct BattleLevel : game_test::GameWorld {
  GameManager* gm = nullptr;

  BattleLevel() : GameWorld(3) {}
  void TearDown() override {
    GameWorld::TearDown();
    game::GlobalQV::SetPlayerCount(1);
    game::GlobalQV::m_sbContinuedGame = false;
  }

  // A fresh game of `level` in `levelSet`; `beforeStart` runs once the scene is built, before
  // its level start.
  void load(int players = 1, int level = 1, int levelSet = 0, const std::function<void()>& beforeStart = {}) {
    game::GameParams::SetLevelSet(store(), levelSet);
    game::GlobalQV::SetPlayerCount(players);
    if (!store().hasKey("player_alive")) GameManager::RestartGame(store());
    game::MapLoader::Application_LoadLevel(*world, level);
    world->stepFrames(1);  // the scene switches at the end of this frame
    if (beforeStart) beforeStart();
    world->stepFrames(2);  // level start; the enemies sent at once start too
    gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    gm->maximumOfBotInMap = 0;
    for (auto* bot : world->findComponents<Bot>(true)) world->destroy(&bot->object());
    gm->numOfBotInMap = 0;
    world->stepFrames(1);
  }

  // Until both tanks are in play and their respawn shields are off.
  void waitForPlayers() { steps(kFramesToAppear + 95); }
  void steps(int frames) { world->stepFrames(frames); }
  double seconds(float s) { return static_cast<double>(s) * 30; }

  Bot* addBot(vx::Vec2 at, int type = 1) {
    auto* bot = world->instantiate(tank_templates::kBots[type - 1], at)->get<Bot>();
    gm->numOfBotInMap += 1;
    bot->Respawn();
    return bot;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& o : world->objects())
      if (!o->isDestroyed() && o->name() == name) ++n;
    return n;
  }
  vx::Object* find(const std::string& name) const { return world->findObject(name); }
};

}  // namespace battle_test
