/*
 * Feeds known samples to FrameStats and compares its median with the true one, which must match
 * exactly up to kExactSamples and within half a percent beyond.
 */
#include "engine/core/FrameStats.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(FrameStats, ExactForShortRunsAndWithinHalfAPercentForLongOnes) {
  // The samples are 1 to n, so the median is (n + 1) / 2: 2.5 for 4 samples.
  const struct {
    int64_t samples;
    double expected;
    double tolerance;
  } cases[] = {
      {0, 0, 0},
      {3, 2, 0},                                   // 1 2 3
      {4, 2.5, 0},                                 // 1 2 3 4
      {vx::FrameStats::kExactSamples, 2048.5, 0},  // the last exact run
      {100'001, 50'001, 0.005 * 50'001},
      {3'000'000, 1'500'000, 0.005 * 1'500'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.samples);
    vx::FrameStats stats;
    // In shuffled order: the median may not depend on it.
    std::vector<double> values;
    for (int64_t i = 1; i <= c.samples; ++i) values.push_back(static_cast<double>(i));
    // The fixed seed makes a failure repeatable.
    std::shuffle(values.begin(), values.end(), std::mt19937(7));
    for (double v : values) stats.add(v);
    EXPECT_EQ(stats.count(), c.samples);
    EXPECT_NEAR(stats.median(), c.expected, c.tolerance);
  }
}

TEST(FrameStats, OddSamplesCountAtTheEnds) {
  vx::FrameStats stats;
  for (int i = 0; i < 10'000; ++i) stats.add(i % 2 ? -5.0 : 1e12);  // negative, and a very long frame
  stats.add(std::numeric_limits<double>::quiet_NaN());
  // NaN differs from itself, so this fails only for NaN.
  EXPECT_EQ(stats.median(), stats.median());  // not NaN
  EXPECT_GE(stats.median(), 0);
}

}  // namespace
