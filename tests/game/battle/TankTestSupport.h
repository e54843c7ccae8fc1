#pragma once
// A headless battle world with the tank templates and the physics layers, stepped frame by frame.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Context.h"
#include "game/battle/Bot.h"
#include "game/battle/Bullet.h"
#include "game/battle/GameManager.h"
#include "game/battle/Player.h"
#include "game/battle/TankTemplates.h"
#include "game/progress/GlobalQV.h"

namespace tank_test {

constexpr int kFramesToAppear = 46;  // 1.5 s of 1/30 s frames, and the one that acts on it

class TankWorld {
 public:
  explicit TankWorld(uint64_t seed = 7) : world(context, seed) {
    vx::log::setQuiet(true);
    store().setInt("level_set_current", 0);  // respawn points stay where a test puts them
    context.assets().setRoot(VX_TEST_ASSET_DIR);
    game::GlobalQV::m_sb2p = false;
    Bot::iLevelNum = 0;
    Bot::NewLevel();
    Bullet::m_siPlayerId_LastFire = -1;
    registerTankTemplates(world);
  }
  ~TankWorld() { game::GlobalQV::m_sb2p = false; }

  // The battle controller's bookkeeping without its level start (it would send enemies).
  GameManager* controller(int lives = 3) {
    auto* gm = world.create("GameManager")->add<GameManager>();
    gm->setEnabled(false);
    gm->playerLive = lives;
    gm->totalBotsInMap = 1000;  // no level end unless a test asks for one
    return gm;
  }

  vx::Object* place(const char* templ, vx::Vec2 at) { return world.instantiate(templ, vx::Vec3(at.x, at.y, 0)); }

  // A player tank in play at `at` (its start has run and it is enabled, as after a respawn).
  Player* playerAt(vx::Vec2 at, int id = 0, int numOfSteps = 10, float fireTimeDelay = 0.5f) {
    auto* p = place(id == 0 ? tank_templates::kPlayer1 : tank_templates::kPlayer2, at)->get<Player>();
    p->numOfSteps = numOfSteps;
    p->distanceStep = 0.24f;
    p->fireTimeDelay = fireTimeDelay;
    p->reSpawnPoint_x = at.x;
    p->reSpawnPoint_y = at.y;
    world.stepFrames(1);
    p->setEnabled(true);
    return p;
  }

  // An enemy tank of `type` after its 1.5 s appearing.
  Bot* botAt(vx::Vec2 at, int type = 1) {
    auto* b = place(tank_templates::kBots[type - 1], at)->get<Bot>();
    b->Respawn();
    world.stepFrames(kFramesToAppear);
    return b;
  }

  int count(const char* name) const {
    int n = 0;
    for (auto& o : world.objects())
      if (!o->isDestroyed() && o->name() == name) ++n;
    return n;
  }

  vx::Store& store() { return context.store(); }

  vx::Context context;  // before the world: it outlives it
  vx::World world;
};

}  // namespace tank_test
