// The game services and analytics as the frame's thread pays for them.
//   bench_services --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Goals: one analytics event logged (a level event with its two parameters, formatted and handed
// to the writer thread) at most 5 us median; a score posted to a board of services.sqlite at
// most 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/LocalGameServices.h"
#include "tests/engine/store/TestSupport.h"

namespace {

// The writer is given time to catch up every batch, so the file takes every event and the
// figure is what one logged event costs while the file keeps pace.
void BM_AnalyticsEvent(benchmark::State& state) {
  vx::test::TempDir dir;
  vx::sdk::FileAnalytics analytics(vx::sdk::AnalyticsFileSettings{(dir.path() / "analytics.jsonl").string(), 64 << 20, 1});
  const vx::sdk::AnalyticsEvent event{"admob_vid_started",
                                      {{"level_name", std::string("set-1 lev12")}, {"character", std::string("player1")}}};
  int inBatch = 0;
  for (auto _ : state) {
    analytics.logEvent(event);
    if (++inBatch == 200) {
      state.PauseTiming();
      analytics.flush();
      inBatch = 0;
      state.ResumeTiming();
    }
  }
  analytics.flush();
}
BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);

// Posting a better score each time, so every post writes the board's row.
void BM_PostScore(benchmark::State& state) {
  vx::log::setQuiet(true);
  vx::test::TempDir dir;
  vx::sdk::LocalGameServices services;
  services.openFile(dir.path() / "services.sqlite");
  services.declareBoard("board", "1 Player");
  services.signIn({});
  int64_t score = 0;
  bool ok = true;
  for (auto _ : state) {
    services.reportScore("board", ++score, [&](bool posted, const std::string&) { ok = ok && posted; });
  }
  if (!ok) state.SkipWithError("a post was refused");
}
BENCHMARK(BM_PostScore)->Unit(benchmark::kMicrosecond);

}  // namespace
