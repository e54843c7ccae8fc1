#pragma once
// The median of many frame times in constant memory, however long the run: the first samples
// are kept as they are (exact median for short runs), after that they are counted in buckets
// each 1% wider than the last, so the median is off by at most half a percent.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

class FrameStats {
 public:
  void add(double us);
  int64_t count() const { return count_; }
  // 0 for no samples.
  double median() const;

  static constexpr std::size_t kExactSamples = 4096;

 private:
  static constexpr double kLowest = 0.01;  // microseconds; anything faster counts here
  static constexpr double kGrowth = 1.01;
  static constexpr std::size_t kBuckets = 2400;  // up to about 4 minutes a frame
  static std::size_t bucketOf(double us);
  static double middleOf(std::size_t bucket);
  void spill();

  int64_t count_ = 0;
  bool bucketed_ = false;
  std::array<double, kExactSamples> exact_{};
  std::array<uint64_t, kBuckets> buckets_{};
};

}  // namespace vx
