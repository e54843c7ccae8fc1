#pragma once
// Random play for headless runs: each player holds a random direction (or none) and fire for a
// random number of frames, then draws again. It presses keys, so the input reader drives the
// tanks as it would for a person. Its own random source keeps the battle's draws unchanged.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/input/Key.h"

namespace vx {
class Input;
}

class RandomPilot {
 public:
  RandomPilot(uint64_t seed, int players);
  // Queues this frame's key changes (use as the Input poller).
  void feed(vx::Input& input, int64_t frame);

 private:
  struct Hand {
    const vx::Key* directions;  // up, down, left, right
    vx::Key fire;
    int held = -1;  // index into directions, -1 none
    int64_t moveUntil = 0;
    bool firing = false;
    int64_t fireUntil = 0;
  };
  void play(Hand& hand, vx::Input& input, int64_t frame);

  vx::Random random_;
  Hand hands_[2];
  int players_;
};
