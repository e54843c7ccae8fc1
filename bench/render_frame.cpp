// The cost of drawing one frame in the SDL window at 1280 x 720: a level with a tile in each of
// its 676 cells, ten tanks in every facing, shells in flight, explosions and the HUD. One
// iteration moves the enemy tanks a pixel (as a battle does every frame), collects the draw
// list, paints it and presents it (vsync off). Needs a display;
// under CI run it with xvfb-run -a -s '-screen 0 1280x720x24'.
//   bench_render_frame --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goals: at most 3 ms median CPU time per frame; with every thread's CPU time, at most three
// times BM_ClearAndPresentAllThreads.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_render.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/FullLevel.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Context.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/SdlRunner.h"
#include "engine/ui/UiDraw.h"
#include "game/Game.h"
#include "game/battle/TankTemplates.h"
#include "game/levels/MapGame.h"
#include "game/scenes/LevelRun.h"

namespace {

struct Battle {
  vx::Context context;  // before the world: it outlives it
  vx::World world{context, 3};
  std::unique_ptr<vx::sdl::SdlRunner> runner;
  std::string error;
  std::vector<vx::Object*> tanks;
  int frames = 0;

  // Tanks move every frame of a battle: a pixel to and fro, so their run is never a still one.
  void moveTanks() {
    const float step = ++frames % 2 ? 0.015f : -0.015f;
    for (vx::Object* tank : tanks) tank->setPosition(tank->position() + vx::Vec3{step, 0, 0});
  }

  Battle() {
    vx::log::setQuiet(true);
    vx::log::setLevel(vx::log::Level::Error);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    context.assets().setRoot(VX_BENCH_ASSET_DIR);
    bench::installFullLevel(context.assets());
    game::registerContent(world);
    const auto sprites = context.assets().root() / "sprites";
    world.service<vx::SpriteLibrary>().loadFile((sprites / "sprites.json").string());

    vx::sdl::RunnerSettings settings;
    settings.window.vsync = false;
    settings.window.nativeSize = {768, 432};
    settings.spriteFolder = sprites;
    settings.audio = false;
    runner = vx::sdl::SdlRunner::open(world, settings, error);
    if (!runner) return;

    LevelRunRequest request;
    request.levelSet = 1;
    request.level = bench::kFullLevel;
    request.players = 2;
    LevelRun(world, request).start();
    world.stepFrames(2);
    // Eight enemies (with the two players, ten tanks), shells and explosions over the map.
    const vx::Vec3 facings[4] = {{0, 0, 0}, {180, 0, 0}, {180, 0, 90}, {0, 0, -90}};
    for (int i = 0; i < 8; ++i)
      tanks.push_back(world.instantiate(tank_templates::kBots[i % 4], {-2.4f + 0.6f * i, 1.0f - 0.3f * (i % 3), 0}, facings[i % 4]));
    for (int i = 0; i < 12; ++i)
      world.instantiate(i % 2 ? tank_templates::kPlayerBullet : tank_templates::kBotBullet,
                        {-2.5f + 0.45f * i, -0.5f + 0.2f * (i % 4), 0}, facings[i % 4]);
    for (int i = 0; i < 6; ++i)
      world.instantiate(i % 2 ? tank_templates::kTankExplosion : tank_templates::kShellExplosion,
                        {-2 + 0.8f * i, 2.2f - 0.5f * (i % 2), 0});
    runner->draw();  // pictures and text are loaded before timing
    runner->present();
  }
};

// One window and battle for every benchmark of the program.
Battle& sharedBattle() {
  static Battle battle;
  return battle;
}

// The whole frame: CPU time of this thread (the game's and the driver's work on it).
void BM_RenderFrame(benchmark::State& state) {
  Battle& battle = sharedBattle();
  if (!battle.runner) {
    state.SkipWithError(battle.error.c_str());
    return;
  }
  for (auto _ : state) {
    battle.moveTanks();
    battle.runner->draw();
    battle.runner->present();
  }
  state.counters["items"] = static_cast<double>(battle.runner->lastDrawList().items.size());
  state.counters["batches"] = battle.runner->painter().stats().batches;
  state.counters["layers_shown"] = battle.runner->painter().stats().layersShown;
  state.counters["layers_filled"] = battle.runner->painter().stats().layersFilled;
  state.counters["layers_opaque"] = battle.runner->painter().stats().layersOpaque;
  state.counters["areas"] = battle.runner->painter().stats().areas;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same, with the CPU time of every thread: under Xvfb the OpenGL driver is Mesa's software
// rasterizer, whose threads do what a graphics card does elsewhere.
void BM_RenderFrameAllThreads(benchmark::State& state) { BM_RenderFrame(state); }
BENCHMARK(BM_RenderFrameAllThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The floor: a cleared window presented, nothing drawn.
void BM_ClearAndPresent(benchmark::State& state) {
  Battle& battle = sharedBattle();
  if (!battle.runner) {
    state.SkipWithError(battle.error.c_str());
    return;
  }
  SDL_Renderer* renderer = battle.runner->window().renderer();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same floor with the CPU time of every thread, to hold BM_RenderFrameAllThreads against:
// the goal is at most three times this, under the same renderer.
void BM_ClearAndPresentAllThreads(benchmark::State& state) { BM_ClearAndPresent(state); }
BENCHMARK(BM_ClearAndPresentAllThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The game's own part: the draw list of the frame (sprites sorted, UI laid out), no drawing.
void BM_CollectDrawList(benchmark::State& state) {
  Battle& battle = sharedBattle();
  if (!battle.runner) {
    state.SkipWithError(battle.error.c_str());
    return;
  }
  for (auto _ : state) {
    vx::DrawList list;
    vx::collectSprites(battle.world, list);
    vx::collectUi(battle.world, list);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
