// A long game: level 41 of level set 1, two players on random input, for 7,500 frames (a little
// over four minutes). The base shrugs off hits and lives and enemies never run out, so it stays
// one game from the first frame to the last. A frame late in the game must cost what one early
// does: whatever a game leaves behind (explosion areas, effects, bodies) must go again.
// Counters: early_us and late_us, the mean wall time of one frame over frames 0 to 1,500 and
// 6,000 to 7,500; late_over_early their ratio (goal: at most 1.5); bodies_at_end, the physics
// bodies in the world after the last frame.
//   bench_long_game --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BusyLevel.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/battle/GameManager.h"
#include "game/battle/MainHouse.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/scenes/RandomPilot.h"

namespace {

constexpr int kLevel = 41;
constexpr uint64_t kSeed = 3;
constexpr int kWindow = 1500;
constexpr int kLateStart = 6000;
constexpr int kFrames = kLateStart + kWindow;

void BM_LongGame(benchmark::State& state) {
  double early = 0, late = 0;
  int bodies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vx::Context context;
    auto world = bench::quietGameWorld(context, kSeed);
    game::GameParams::SetLevelSet(context.store(), 1);
    game::GlobalQV::SetPlayerCount(2);
    GameManager::RestartGame(context.store());
    auto pilot = std::make_shared<RandomPilot>(*world, kSeed, 2);
    world->service<vx::Input>().setPoller([pilot](vx::Input& in, int64_t frame) { pilot->feed(in, frame); });
    game::MapLoader::Application_LoadLevel(*world, kLevel);
    world->stepFrames(2);  // the level's scene is in and its battle has started
    if (GameManager* gm = GameManager::instance) {
      gm->playerLive = 1 << 20;
      gm->totalBotsInMap = 1 << 20;
      game::MapLoader::m_sstrTankSeq = std::string(4000, 'S') + std::string(4000, 'C');
      if (gm->mainHouse) gm->mainHouse->isExplore = true;  // further hits do nothing
    }
    state.ResumeTiming();

    double earlySum = 0, lateSum = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      world->step(1.0f / 30.0f);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      if (frame < kWindow) earlySum += us;
      else if (frame >= kLateStart) lateSum += us;
    }
    early = earlySum / kWindow;
    late = lateSum / kWindow;
    bodies = world->service<vx::Physics>().bodyCount();
    if (!GameManager::instance || GameManager::instance->isGameOver) state.SkipWithError("the game ended early");
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["early_us"] = early;
  state.counters["late_us"] = late;
  state.counters["late_over_early"] = early > 0 ? late / early : 0;
  state.counters["bodies_at_end"] = bodies;
}
BENCHMARK(BM_LongGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
