#pragma once
// What a level began with besides its seed, so that its replay begins the same: the random
// source's state, and what the game carried into it from the levels before (score, lives,
// the tanks' level, the coins a continue may be paid with, and the first level of the program's
// run, which sets how often enemies fire).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace vx {
class World;
}

struct LevelStart {
  vx::Random::State random{};
  int score = 0;
  int lives = 3;
  int alive = 1;        // bit 0 player 1, bit 1 player 2
  int playerLevel = 1;
  int coins = 0;
  int firstLevel = 0;   // Bot::iLevelNum
  bool operator==(const LevelStart&) const = default;

  // As the world stands now (read only).
  static LevelStart of(vx::World& world);
  // Puts it into the world: the store's keys, the battle's static and the random source.
  void applyTo(vx::World& world) const;

  // One line of text: "random <4 hex words> score S lives L alive A player_level P coins C
  // first_level F"; parse() refuses anything else.
  std::string text() const;
  static std::optional<LevelStart> parse(std::string_view text);
};
