// Reading, unscrambling and building one level when its loader is created: a 26 x 26 level
// with a tile in every one of its 676 cells (the game's own brick, rock, water and forest
// templates, with their colliders and sprites), stored as a version-2 scrambled file.
//   bench_level_build --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goal: at most 2 ms median for BM_LevelBuild.
#include <benchmark/benchmark.h>

#include "bench/FullLevel.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/battle/TankTemplates.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GlobalQV.h"

namespace {

struct Setup {
  vx::Context context;  // before the world: it outlives it
  vx::World world{context, 3};
  Setup() {
    vx::log::setQuiet(true);
    vx::log::setLevel(vx::log::Level::Error);
    context.assets().setRoot(VX_BENCH_ASSET_DIR);
    bench::installFullLevel(context.assets());
    registerTankTemplates(world);
    game::MapLoader::m_siLevel = bench::kFullLevel;
  }
};

void BM_LevelBuild(benchmark::State& state) {
  Setup setup;
  vx::World& world = setup.world;
  std::size_t tiles = 0;
  for (auto _ : state) {
    vx::Object* loader = world.create("MapLoader");
    loader->add<game::MapLoader>();  // the level is built here, as in the level scene
    state.PauseTiming();
    tiles = loader->children().size();
    world.destroy(loader);
    world.step(0);
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond);

// The reading and unscrambling part alone.
void BM_LevelRead(benchmark::State& state) {
  Setup setup;
  const vx::Assets& assets = setup.context.assets();
  for (auto _ : state) benchmark::DoNotOptimize(game::GlobalQV::ReadEncFile(assets, "calc.enclvl", true));
}
BENCHMARK(BM_LevelRead)->Unit(benchmark::kMicrosecond);

}  // namespace
