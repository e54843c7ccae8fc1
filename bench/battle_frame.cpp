// A busy battle frame: level 47 of level set 1 (six enemies at once, the most any level allows),
// two players holding fire and driving, enemies replaced as they fall, the base and a full tile
// map. Measures one world.step(1/30) of the real level scene on one core.
//   bench_battle_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Goal: median at most 100 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/Analytics.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "game/battle/GameManager.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"

namespace {

constexpr int kLevel = 47;
constexpr int kWarmUpFrames = 300;  // until the map holds its most enemies

struct Battle {
  std::unique_ptr<vx::World> world = std::make_unique<vx::World>(11);

  Battle() {
    vx::log::setLevel(vx::log::Level::Error);
    vx::log::setQuiet(true);
    vx::store().useMemory();
    vx::assets().setRoot(VX_BENCH_ASSET_DIR);
    vx::sdk::setAnalytics(std::make_unique<vx::sdk::RecordingAnalytics>());
    game::registerContent(*world);
    start();
  }

  void start() {
    game::GameParams::SetLevelSet(1);
    game::GlobalQV::SetPlayerCount(2);
    GameManager::RestartGame();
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
    game::MapLoader::Application_LoadLevel(kLevel);
    world->stepFrames(2);
    if (GameManager* gm = GameManager::instance) {
      gm->playerLive = 1 << 20;
      // Enemies without end, so the level never runs out of them.
      game::MapLoader::m_sstrTankSeq = std::string(4000, 'S') + std::string(4000, 'C');
    }
    world->stepFrames(kWarmUpFrames);
  }

  // A lost base ends the level; the next one starts outside the timing.
  bool over() const { return !GameManager::instance || GameManager::instance->isGameOver; }
};

void BM_BusyBattleFrame(benchmark::State& state) {
  Battle battle;
  int64_t enemies = 0;
  for (auto _ : state) {
    battle.world->step(1.0f / 30.0f);
    if (GameManager* gm = GameManager::instance) enemies += gm->numOfBotInMap;
    if (battle.over()) {
      state.PauseTiming();
      battle.start();
      state.ResumeTiming();
    }
  }
  state.counters["enemies_on_map"] = benchmark::Counter(static_cast<double>(enemies) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BusyBattleFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
