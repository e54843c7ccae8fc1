/*
 * Turns one 64-bit seed into a repeatable stream of draws: splitmix spreads the seed over the four
 * state words, next() steps them, and both range functions map its output into their bounds.
 */
#include "engine/core/Random.h"

namespace vx {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& s : state_) s = splitmix(x);
}

// xoshiro256**
uint64_t Random::next() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::range(int lo, int hi) {
  if (lo >= hi) return lo;
  // Widened to 64 bits before subtracting, since hi - lo can overflow int: the full int range
  // gives a span of 4294967296.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = next(); while (v >= limit);
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(v % span));
}

float Random::range(float lo, float hi) {
  // Written as a negation so that a NaN bound also returns lo, without using up a draw.
  if (!(lo < hi)) return lo;
  // 24 random bits over [0, 1], both ends reachable.
  const double unit = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(lo + (hi - lo) * unit);
}

}  // namespace vx
