#pragma once
// The game in an SDL window at 1280 x 720 for the window benchmarks: its content and art
// loaded, vsync and sound off, seed 3. Needs a display; under CI run the benchmark with
// xvfb-run -a -s '-screen 0 1280x720x24'.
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

namespace bench {

struct GameWindow {
  vx::Context context;  // before the world: it outlives it
  vx::World world{context, 3};
  std::unique_ptr<vx::sdl::SdlRunner> runner;
  std::string error;

  // `nativeSize`: the game's picture in art pixels.
  explicit GameWindow(vx::Vec2 nativeSize) {
    vx::log::setQuiet(true);
    vx::log::setLevel(vx::log::Level::Error);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    context.assets().setRoot(VX_BENCH_ASSET_DIR);
    game::registerContent(world);
    const auto sprites = context.assets().root() / "sprites";
    world.service<vx::SpriteLibrary>().loadFile((sprites / "sprites.json").string());
    vx::sdl::RunnerSettings settings;
    settings.window.vsync = false;
    settings.window.nativeSize = nativeSize;
    settings.spriteFolder = sprites;
    settings.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    settings.audio = false;
    runner = vx::sdl::SdlRunner::open(world, settings, error);
  }

  // False, with the benchmark skipped, when the window did not open.
  bool open(benchmark::State& state) const {
    if (!runner) state.SkipWithError(error.c_str());
    return runner != nullptr;
  }
  // One frame stepped, drawn and presented.
  void frame() {
    runner->stepFrame();
    runner->draw();
    runner->present();
  }
  // A scene loaded and drawn a few frames, so its pictures and texts are in the caches.
  void show(const char* scene, int frames = 3) {
    world.loadSceneNow(scene);
    for (int i = 0; i < frames; ++i) frame();
  }
};

}  // namespace bench
