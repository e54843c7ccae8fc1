#pragma once
// The busiest level for benchmarks of what runs beside the battle: level 47 of level set 1 (six enemies at once, the
// most any level allows) for two players with lives and enemies that never run out, started
// on a quiet world with the game's content (memory store, recorded analytics, no log output).
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "game/Game.h"
#include "game/battle/GameManager.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"

namespace bench {

constexpr int kBusyLevel = 47;
constexpr int kBusyWarmUpFrames = 300;  // until the map holds its most enemies

// `context` must outlive the world.
inline std::unique_ptr<vx::World> quietGameWorld(vx::Context& context, uint64_t seed) {
  vx::log::setLevel(vx::log::Level::Error);
  vx::log::setQuiet(true);
  context.assets().setRoot(VX_BENCH_ASSET_DIR);
  auto world = std::make_unique<vx::World>(context, seed);
  game::registerContent(*world);
  return world;
}

// A fresh two-player game of the busy level with `poller` as the input, warmed up.
inline void startBusyLevel(vx::World& world, vx::Input::Poller poller) {
  game::GameParams::SetLevelSet(world.context().store(), 1);
  game::GlobalQV::SetPlayerCount(2);
  GameManager::RestartGame(world.context().store());
  world.service<vx::Input>().setPoller(std::move(poller));
  game::MapLoader::Application_LoadLevel(world, kBusyLevel);
  world.stepFrames(2);
  if (GameManager* gm = GameManager::instance) {
    gm->playerLive = 1 << 20;
    // Enemies without end, so the level never runs out of them.
    game::MapLoader::m_sstrTankSeq = std::string(4000, 'S') + std::string(4000, 'C');
  }
  world.stepFrames(kBusyWarmUpFrames);
}

// A lost base ends the level; the benchmarks start the next one outside the timing.
inline bool busyLevelOver() { return !GameManager::instance || GameManager::instance->isGameOver; }

}  // namespace bench
