#pragma once
// The one seedable random source. Same seed, same draws, on every platform: the
// distributions are our own, not the standard library's implementation-defined ones.
#include <cstdint>

namespace vx {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // A whole number in [lo, hi], both ends included. lo > hi gives lo.
  int range(int lo, int hi);
  // A float in [lo, hi], both ends included.
  float range(float lo, float hi);
  uint64_t next();

 private:
  uint64_t seed_ = 1;
  uint64_t state_[4] = {};
};

}  // namespace vx
