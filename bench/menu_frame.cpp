// The menus in the SDL window at 1280 x 720. Needs a display; under CI run it with
// xvfb-run -a -s '-screen 0 1280x720x24'.
//   bench_menu_frame --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goals: one main-menu frame (its step, the draw list, painting it) at most 1 ms CPU time;
// from the activation of a level button to the level's first drawn frame at most 50 ms.
#include <benchmark/benchmark.h>

#include "bench/GameWindow.h"
#include "engine/ui/Button.h"
#include "game/progress/StoreKeys.h"

namespace {

bench::GameWindow& sharedWindow() {
  static bench::GameWindow window({768, 432});
  return window;
}

void BM_MenuFrame(benchmark::State& state) {
  bench::GameWindow& w = sharedWindow();
  if (!w.open(state)) return;
  w.show("Menu");
  for (auto _ : state) w.frame();
  state.counters["items"] = static_cast<double>(w.runner->lastDrawList().items.size());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// Level 1 of the file-based set picked: the click, the scene switch, the level built, and its
// first frame drawn and presented.
void BM_LevelButtonToFirstFrame(benchmark::State& state) {
  bench::GameWindow& w = sharedWindow();
  if (!w.open(state)) return;
  game::keys::write(w.context.store(), game::keys::kLevelSetCurrent, 1);
  for (auto _ : state) {
    state.PauseTiming();
    w.show("LevelPick");
    vx::Object* level = w.world.findObject("Level1");
    state.ResumeTiming();
    if (!level) {
      state.SkipWithError("no level button");
      break;
    }
    level->get<vx::Button>()->click();
    while (w.world.currentScene() == "LevelPick" || !w.world.pendingScene().empty()) w.runner->stepFrame();
    w.frame();  // the level's first frame
  }
}
BENCHMARK(BM_LevelButtonToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
