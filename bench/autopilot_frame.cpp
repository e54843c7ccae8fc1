// The autopilot's own cost per frame on the busiest level: level 47 of level set 1 (six enemies
// at once, the most any level allows), the autopilot driving both players; hits leave the enemies
// standing, so the map stays full. Only the autopilot's look at the battle and its choice are
// timed (manual time), not the world's step. median_us is the median frame: the goal, at most
// 20 us; the time column is the mean (frames that plan a route cost more than those that aim).
//   bench_autopilot_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BusyLevel.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "game/autopilot/Autopilot.h"
#include "game/battle/Bot.h"

namespace {

struct PilotedBattle {
  vx::Context context;  // before the world: it outlives it
  std::unique_ptr<vx::World> world = bench::quietGameWorld(context, 11);
  std::shared_ptr<autopilot::Autopilot> pilot;
  double lastFeedSeconds = 0;

  PilotedBattle() { start(); }

  void start() {
    pilot = std::make_shared<autopilot::Autopilot>(*world, 2);
    bench::startBusyLevel(*world, [this](vx::Input& in, int64_t frame) {
      const auto t0 = std::chrono::steady_clock::now();
      pilot->feed(in, frame);
      lastFeedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    });
  }

  bool over() const { return bench::busyLevelOver(); }
};

void BM_AutopilotFrame(benchmark::State& state) {
  PilotedBattle battle;
  int64_t enemies = 0;
  std::vector<double> samples;
  for (auto _ : state) {
    battle.world->step(1.0f / 30.0f);
    state.SetIterationTime(battle.lastFeedSeconds);
    // Hits do not end the enemies here, so the map stays as full as the level allows.
    for (Bot* bot : battle.world->findComponents<Bot>()) bot->live = 1 << 20;
    samples.push_back(battle.lastFeedSeconds * 1e6);
    if (GameManager* gm = GameManager::instance) enemies += gm->numOfBotInMap;
    if (battle.over()) battle.start();
  }
  // The time shown is the mean; most frames only look and aim, a frame that plans costs more.
  state.counters["median_us"] = vx::median(samples);
  std::sort(samples.begin(), samples.end());
  state.counters["p90_us"] = samples.empty() ? 0 : samples[samples.size() * 9 / 10];
  state.counters["enemies_on_map"] =
      benchmark::Counter(static_cast<double>(enemies) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AutopilotFrame)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
