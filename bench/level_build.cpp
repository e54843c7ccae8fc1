// Reading, unscrambling and building one level when its loader is created: a 26 x 26 level
// with a tile in every one of its 676 cells (the game's own brick, rock, water and forest
// templates, with their colliders and sprites), stored as a version-2 scrambled file.
//   bench_level_build --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goal: at most 2 ms median for BM_LevelBuild.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/battle/TankTemplates.h"
#include "game/levels/LevelCipher.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GlobalQV.h"

namespace {

constexpr int kLevel = 7;  // its file is replaced by the full level below

std::string fullLevel() {
  std::string text = "v2\r\n";
  const char tiles[] = "+#~*";
  for (int row = 0; row < 26; ++row) {
    for (int column = 0; column < 26; ++column) text += tiles[(row / 2 + column / 3) % 4];
    text += "\r\n";
  }
  return text + "E~SSsSCH~SsSCHHsS~CCHH\r\n";
}

struct Setup {
  vx::World world{3};
  Setup() {
    vx::log::setQuiet(true);
    vx::log::setLevel(vx::log::Level::Error);
    vx::store().useMemory();
    vx::assets().setRoot(VX_BENCH_ASSET_DIR);
    vx::assets().setText(std::string("lvl/") + "calc",
                         game::LevelCipher::encode(fullLevel(), game::LevelFileKind::ScrambledV2));
    registerTankTemplates(world);
    game::MapLoader::m_siLevel = kLevel;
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
  for (auto _ : state) benchmark::DoNotOptimize(game::GlobalQV::ReadEncFile("calc.enclvl", true));
}
BENCHMARK(BM_LevelRead)->Unit(benchmark::kMicrosecond);

}  // namespace
