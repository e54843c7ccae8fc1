// The game-over screens in the SDL window at 1280 x 720. Needs a display; under CI run it with
// xvfb-run -a -s '-screen 0 1280x720x24'.
//   bench_game_over_frame --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goals: from a level's end (the moment its 4.1 s wait is over and "GameOver" is asked for) to
// the screen's first drawn frame at most 20 ms; a frame of the running tally, and the pause and
// continue panels' own share of a level's frame (beyond the paused battlefield), at most 1 ms
// CPU time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Context.h"
#include "engine/sdl/SdlRunner.h"
#include "game/Game.h"
#include "game/battle/GameManager.h"
#include "game/levels/MapLoader.h"
#include "game/screens/GameOverManager.h"
#include "game/screens/InGameMenu.h"

namespace {

struct Window {
  vx::Context context;  // before the world: it outlives it
  vx::World world{context, 3};
  std::unique_ptr<vx::sdl::SdlRunner> runner;
  std::string error;

  Window() {
    vx::log::setQuiet(true);
    vx::log::setLevel(vx::log::Level::Error);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    context.assets().setRoot(VX_BENCH_ASSET_DIR);
    game::registerContent(world);
    const auto sprites = context.assets().root() / "sprites";
    world.service<vx::SpriteLibrary>().loadFile((sprites / "sprites.json").string());
    vx::sdl::RunnerSettings settings;
    settings.window.vsync = false;
    settings.window.nativeSize = {1280, 720};
    settings.spriteFolder = sprites;
    settings.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    settings.audio = false;
    runner = vx::sdl::SdlRunner::open(world, settings, error);
  }
  void frame() {
    runner->stepFrame();
    runner->draw();
    runner->present();
  }
  // The outcome a level leaves: a won level 7 with many kills, so the tally runs long.
  void storeOutcome() {
    auto& store = context.store();
    store.setInt("level_set_current", 1);
    store.setString("isGameSuccess", "TRUE");
    store.setInt("level picked", 7);
    store.setInt("num_levels", 50);
    store.setInt("score", 2400);
    store.setInt("num of bot 1", 5000);
    store.setInt("num of bot 2", 3);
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
  if (!w.runner) {
    state.SkipWithError(w.error.c_str());
    return;
  }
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
  if (!w.runner) {
    state.SkipWithError(w.error.c_str());
    return;
  }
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
  if (!w.runner) {
    state.SkipWithError(w.error.c_str());
    return;
  }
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
