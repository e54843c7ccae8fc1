#pragma once
// The one seedable random source. Same seed, same draws, on every platform: the
// distributions are our own, not the standard library's implementation-defined ones.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // The generator's whole state, to carry on later exactly where it stands now (a replay of a
  // level begins where the game's random source stood when the level began).
  using State = std::array<uint64_t, 4>;
  State state() const { return {state_[0], state_[1], state_[2], state_[3]}; }
  void restore(const State& state) {
    for (std::size_t i = 0; i < state.size(); ++i) state_[i] = state[i];
  }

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
