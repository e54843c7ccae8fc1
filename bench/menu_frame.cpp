// The menus in the SDL window at 1280 x 720. Needs a display; under CI run it with
// xvfb-run -a -s '-screen 0 1280x720x24'.
//   bench_menu_frame --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goals: one main-menu frame (its step, the draw list, painting it) at most 1 ms CPU time;
// from the activation of a level button to the level's first drawn frame at most 50 ms.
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

#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/Game.h"

namespace {

struct MenuWindow {
  vx::Context context;  // before the world: it outlives it
  vx::World world{context, 3};
  std::unique_ptr<vx::sdl::SdlRunner> runner;
  std::string error;

  MenuWindow() {
    vx::log::setQuiet(true);
    vx::log::setLevel(vx::log::Level::Error);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    context.assets().setRoot(VX_BENCH_ASSET_DIR);
    game::registerContent(world);
    const auto sprites = context.assets().root() / "sprites";
    world.service<vx::SpriteLibrary>().loadFile((sprites / "sprites.json").string());
    vx::sdl::RunnerSettings settings;
    settings.window.vsync = false;
    settings.window.nativeSize = {768, 432};
    settings.spriteFolder = sprites;
    settings.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    settings.audio = false;
    runner = vx::sdl::SdlRunner::open(world, settings, error);
  }
  // A scene loaded and drawn once, so its pictures and texts are in the caches.
  void show(const char* scene) {
    world.loadSceneNow(scene);
    for (int i = 0; i < 3; ++i) {
      runner->stepFrame();
      runner->draw();
      runner->present();
    }
  }
};

MenuWindow& sharedWindow() {
  static MenuWindow window;
  return window;
}

void BM_MenuFrame(benchmark::State& state) {
  MenuWindow& w = sharedWindow();
  if (!w.runner) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  w.show("Menu");
  for (auto _ : state) {
    w.runner->stepFrame();
    w.runner->draw();
    w.runner->present();
  }
  state.counters["items"] = static_cast<double>(w.runner->lastDrawList().items.size());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// Level 1 of the file-based set picked: the click, the scene switch, the level built, and its
// first frame drawn and presented.
void BM_LevelButtonToFirstFrame(benchmark::State& state) {
  MenuWindow& w = sharedWindow();
  if (!w.runner) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  w.context.store().setInt("level_set_current", 1);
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
    w.runner->stepFrame();  // the level's first frame
    w.runner->draw();
    w.runner->present();
  }
}
BENCHMARK(BM_LevelButtonToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
