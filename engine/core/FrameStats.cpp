/*
 * Stores samples as they are until the array is full, then moves them all into logarithmic buckets
 * and only counts from there on. median reads whichever store is in use, and the change is never
 * undone.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace vx {

void FrameStats::add(double us) {
  // Unusable times count as 0, so count_ still matches the number of calls.
  if (!std::isfinite(us) || us < 0) us = 0;
  if (!bucketed_ && static_cast<std::size_t>(count_) == kExactSamples) spill();
  if (bucketed_) ++buckets_[bucketOf(us)];
  else exact_[static_cast<std::size_t>(count_)] = us;
  ++count_;
}

void FrameStats::spill() {
  for (double us : exact_) ++buckets_[bucketOf(us)];
  bucketed_ = true;
}

std::size_t FrameStats::bucketOf(double us) {
  if (us <= kLowest) return 0;
  // For 1 us, ln(100) / ln(1.01) is about 462.8, so bucket 462, whose middle is about 0.997 us.
  const double at = std::log(us / kLowest) / std::log(kGrowth);
  return std::min(kBuckets - 1, static_cast<std::size_t>(at));
}

double FrameStats::middleOf(std::size_t bucket) {
  return kLowest * std::pow(kGrowth, static_cast<double>(bucket) + 0.5);
}

double FrameStats::median() const {
  if (count_ == 0) return 0;
  if (!bucketed_) {
    std::array<double, kExactSamples> sorted = exact_;
    const auto n = static_cast<std::ptrdiff_t>(count_);
    std::sort(sorted.begin(), sorted.begin() + n);
    const auto mid = static_cast<std::size_t>(n / 2);
    return n % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  }
  // The middle rank, rounded up: 2049 of 4097 samples.
  const auto half = static_cast<uint64_t>(count_ + 1) / 2;
  uint64_t seen = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    seen += buckets_[b];
    if (seen >= half) return middleOf(b);
  }
  return middleOf(kBuckets - 1);
}

}  // namespace vx
