// Battle frames of the real level scenes of level set 1, two players holding fire and weaving,
// enemies replaced as they fall. Each measures one world.step(1/30) on one core and counts the
// heap allocations of the timed frames: allocs_per_frame over the steady frames (no object made
// in the frame or in the one before, whose new objects start in it; a steady frame makes none),
// allocs_per_frame_all over every frame (making a shell or an explosion allocates it).
//   bench_battle_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// BM_BusyBattleFrame: level 47 (six enemies at once, the most any level allows), the base and a
// full tile map. Goal: median at most 100 us a frame, 0 allocations.
// BM_BattleWithEnemies/N: level 41 with N enemies at once (1, 6, 20, 60), spread over the free
// cells of the map at the start: the cost grows linearly with N (us_per_enemy stays level).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Context.h"
#include "game/Game.h"
#include "game/battle/Bot.h"
#include "game/battle/GameManager.h"
#include "game/battle/TankTemplates.h"
#include "game/levels/MapLayout.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"

namespace {

constexpr int kWarmUpFrames = 300;  // until the map holds its most enemies

struct Battle {
  vx::Context context;  // before the world: it outlives it
  std::unique_ptr<vx::World> world = std::make_unique<vx::World>(context, 11);
  int level;
  int enemies;  // at once; 0: as many as the level allows
  int spread = 0;

  Battle(int levelNumber, int enemiesAtOnce) : level(levelNumber), enemies(enemiesAtOnce) {
    vx::log::setLevel(vx::log::Level::Error);
    vx::log::setQuiet(true);
    context.assets().setRoot(VX_BENCH_ASSET_DIR);
    game::registerContent(*world);
    start();
  }

  void start() {
    game::GameParams::SetLevelSet(context.store(), 1);
    game::GlobalQV::SetPlayerCount(2);
    GameManager::RestartGame(context.store());
    auto& input = world->service<vx::Input>();
    // Both players hold fire and weave: up and down, left and right, in turns.
    input.setPoller([](vx::Input& in, int64_t frame) {
      if (frame == 1) {
        in.queue(vx::InputEvent::keyDown(vx::Key::L));
        in.queue(vx::InputEvent::keyDown(vx::Key::G));
      }
      if (frame % 40 == 1) {
        const bool odd = (frame / 40) % 2 == 1;
        in.queue(vx::InputEvent::keyUp(odd ? vx::Key::Left : vx::Key::Right));
        in.queue(vx::InputEvent::keyDown(odd ? vx::Key::Right : vx::Key::Left));
        in.queue(vx::InputEvent::keyUp(odd ? vx::Key::S : vx::Key::W));
        in.queue(vx::InputEvent::keyDown(odd ? vx::Key::W : vx::Key::S));
      }
    });
    game::MapLoader::Application_LoadLevel(*world, level);
    world->stepFrames(2);
    if (GameManager* gm = GameManager::instance) {
      gm->playerLive = 1 << 20;
      // Enemies without end, so the level never runs out of them.
      game::MapLoader::m_sstrTankSeq = std::string(4000, 'S') + std::string(4000, 'C');
      if (enemies > 0) {
        gm->maximumOfBotInMap = enemies;
        spreadEnemies(*gm);
        spread = gm->numOfBotInMap;
      }
    }
    world->stepFrames(kWarmUpFrames);
  }

  // Puts enemies on free 2 x 2 cell squares of the map, row by row from the top, until the
  // map holds `enemies`; the level's own generator keeps the number up from then on.
  void spreadEnemies(GameManager& gm) {
    auto& physics = world->service<vx::Physics>();
    const float tank = game::MapLayout::kTankSize;
    for (int row = 1; row + 1 < game::MapLayout::kMapSize && gm.numOfBotInMap < enemies; ++row)
      for (int column = 0; column + 1 < game::MapLayout::kMapSize && gm.numOfBotInMap < enemies; ++column) {
        const vx::Vec2 corner = game::MapLayout::cellCentre(row, column);
        const vx::Vec2 at{corner.x + game::MapLayout::kTileSize / 2, corner.y - game::MapLayout::kTileSize / 2};
        if (at.y < -1.6f) return;  // the players' and the base's rows stay clear
        if (!physics.overlapBox(at, {tank, tank}, vx::kAllLayers, true).empty()) continue;
        vx::Object* made = world->instantiate(tank_templates::kBots[(row + column) % 2], {at.x, at.y, 0});
        if (!made) return;
        gm.numOfBotInMap += 1;
        if (auto* bot = made->get<Bot>()) bot->Respawn();
      }
  }

  // A lost base ends the level; the next one starts outside the timing.
  bool over() const { return !GameManager::instance || GameManager::instance->isGameOver; }
};

void runFrames(benchmark::State& state, Battle& battle) {
  int64_t enemies = 0;
  uint64_t allocations = 0, steadyAllocations = 0, steadyFrames = 0;
  uint64_t madeBefore = battle.world->objectsMade();
  std::chrono::steady_clock::duration stepping{};
  for (auto _ : state) {
    const uint64_t made = battle.world->objectsMade();
    const uint64_t before = bench::allocations();
    const auto started = std::chrono::steady_clock::now();
    battle.world->step(1.0f / 30.0f);
    stepping += std::chrono::steady_clock::now() - started;
    const uint64_t frameAllocations = bench::allocations() - before;
    allocations += frameAllocations;
    if (battle.world->objectsMade() == made && made == madeBefore) {
      ++steadyFrames;
      steadyAllocations += frameAllocations;
    }
    madeBefore = made;
    if (GameManager* gm = GameManager::instance) enemies += gm->numOfBotInMap;
    if (battle.over()) {
      state.PauseTiming();
      battle.start();
      madeBefore = 0;  // the new level's first frames are not steady ones
      state.ResumeTiming();
    }
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["enemies_on_map"] = benchmark::Counter(static_cast<double>(enemies) / frames);
  if (enemies > 0)
    state.counters["us_per_enemy"] = std::chrono::duration<double, std::micro>(stepping).count() / static_cast<double>(enemies);
  if (battle.enemies > 0) state.counters["spread_at_start"] = battle.spread;
  state.counters["allocs_per_frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["allocs_per_frame_all"] = static_cast<double>(allocations) / frames;
  state.counters["steady_frames"] = static_cast<double>(steadyFrames) / frames;
}

void BM_BusyBattleFrame(benchmark::State& state) {
  Battle battle(47, 0);
  runFrames(state, battle);
}
BENCHMARK(BM_BusyBattleFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_BattleWithEnemies(benchmark::State& state) {
  Battle battle(41, static_cast<int>(state.range(0)));
  runFrames(state, battle);
}
BENCHMARK(BM_BattleWithEnemies)->Arg(1)->Arg(6)->Arg(20)->Arg(60)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
