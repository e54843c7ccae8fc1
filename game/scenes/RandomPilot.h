#pragma once
// Random play for headless runs: each player holds a random direction (or none) and fire for a
// random number of frames, then draws again; like a player who keeps the base in mind, it holds
// its fire while its tank's shot would fly into the base. It presses keys, so the input reader
// drives the tanks as it would for a person. Its own random source keeps the battle's draws
// unchanged.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"

class MainHouse;
class Player;
namespace vx {
class Input;
class World;
}  // namespace vx

class RandomPilot {
 public:
  // `world` is where it looks at its tanks and the base.
  RandomPilot(vx::World& world, uint64_t seed, int players);
  // Queues this frame's key changes (use as the Input poller).
  void feed(vx::Input& input, int64_t frame);

 private:
  struct Hand {
    const vx::Key* directions;  // up, down, left, right
    vx::Key fire;
    int held = -1;    // index into directions, -1 none
    int64_t moveUntil = 0;
    bool firing = false;
    int64_t fireUntil = 0;
  };
  void play(Hand& hand, int id, vx::Input& input, int64_t frame);
  // A straight shot of tank `id` now would hit the base.
  bool aimsAtBase(int id) const;

  vx::World& world_;
  // Found again whenever the scene has changed under them.
  mutable vx::Ref<MainHouse> base_;
  mutable vx::Ref<Player> tanks_[2];
  vx::Random random_;
  Hand hands_[2];
  int players_;
};
