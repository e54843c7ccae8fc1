// The game-over screens in the SDL window at 1280 x 720. Needs a display; under CI run it with
// xvfb-run -a -s '-screen 0 1280x720x24'.
//   bench_game_over_frame --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goals: from a level's end (the moment its 4.1 s wait is over and "GameOver" is asked for) to
// the screen's first drawn frame at most 20 ms; a frame of the running tally, and the pause and
// continue panels' own share of a level's frame (beyond the paused battlefield), at most 1 ms
// CPU time.
#include <benchmark/benchmark.h>

#include "bench/GameWindow.h"
#include "game/battle/GameManager.h"
#include "game/levels/MapLoader.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/GameOverManager.h"
#include "game/screens/InGameMenu.h"

namespace {

namespace keys = game::keys;

struct Window : bench::GameWindow {
  Window() : GameWindow({1280, 720}) {}
  // The outcome a level leaves: a won level 7 with many kills, so the tally runs long.
  void storeOutcome() {
    auto& store = context.store();
    keys::write(store, keys::kLevelSetCurrent, 1);
    keys::write(store, keys::kIsGameSuccess, "TRUE");
    keys::write(store, keys::kLevelPicked, 7);
    keys::write(store, keys::kNumLevels, 50);
    keys::write(store, keys::kScore, 2400);
    keys::write(store, keys::numOfBot(1), 5000);
    keys::write(store, keys::numOfBot(2), 3);
  }
  // Level 1 of the file-based set, built and drawn a few frames.
  void level() {
    game::MapLoader::Application_LoadLevel(world, 1);
    for (int i = 0; i < 4; ++i) frame();
  }
};

Window& shared() {
  static Window window;
  return window;
}

void BM_LevelEndToGameOverFirstFrame(benchmark::State& state) {
  Window& w = shared();
  if (!w.open(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    w.level();
    w.storeOutcome();
    state.ResumeTiming();
    w.world.loadScene(GameOverManager::kScene);  // what the level's wait does when it is over
    while (w.world.currentScene() != GameOverManager::kScene) w.runner->stepFrame();
    w.frame();  // the screen's first frame
  }
}
BENCHMARK(BM_LevelEndToGameOverFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameOverTallyFrame(benchmark::State& state) {
  Window& w = shared();
  if (!w.open(state)) return;
  w.storeOutcome();
  w.world.loadSceneNow(GameOverManager::kScene);
  for (int i = 0; i < 12; ++i) w.frame();  // the tally under way
  for (auto _ : state) w.frame();
  state.counters["items"] = static_cast<double>(w.runner->lastDrawList().items.size());
}
BENCHMARK(BM_GameOverTallyFrame)->Unit(benchmark::kMillisecond);

// A paused level: the battlefield alone (0), with the pause menu over it (1), and with the
// continue panel over the pause menu (2). The panels' own cost is what 1 and 2 take beyond 0.
void BM_PausedLevelFrame(benchmark::State& state) {
  Window& w = shared();
  if (!w.open(state)) return;
  w.world.setTimeScale(1);  // an earlier run may have left its level paused
  w.level();
  GameManager* gm = GameManager::instance;
  if (!gm || !InGameMenu::instance) {
    state.SkipWithError("no battle");
    return;
  }
  const auto panels = state.range(0);
  if (panels == 2) {
    gm->playerLive = 0;
    gm->MissionFail();  // pauses, then offers the continue
  } else {
    gm->PauseGame();
    if (panels == 0) InGameMenu::instance->ShowMenu(false);
  }
  state.SetLabel(panels == 0 ? "battlefield only" : panels == 1 ? "pause menu" : "continue over the pause menu");
  for (int i = 0; i < 3; ++i) w.frame();
  for (auto _ : state) w.frame();
  state.counters["items"] = static_cast<double>(w.runner->lastDrawList().items.size());
}
BENCHMARK(BM_PausedLevelFrame)->ArgName("panels")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
