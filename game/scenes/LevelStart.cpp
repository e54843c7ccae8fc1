/*
 * Carries the state a level begins with between the world and one line of text. of() reads the
 * store, the battle's static and the random source, applyTo() writes the same values back, and
 * text() and parse() turn them into words and back. The field order is shared by kNames and the
 * lists in text() and parse(), so a new field must be added at the same place in all three.
 */
#include "game/scenes/LevelStart.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/battle/Bot.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace keys = game::keys;

namespace {

// The fields after the random words, in their order.
constexpr const char* kNames[] = {"score", "lives", "alive", "player_level", "coins", "first_level"};

// Succeeds only if the whole text is one number: "12x" fails because reading stops at the x, and
// so do an empty text and a value too large for T.
template <class T>
bool number(std::string_view text, T& out, int base = 10) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

LevelStart LevelStart::of(vx::World& world) {
  const auto& store = world.context().store();
  LevelStart s;
  s.random = world.random().state();
  s.score = keys::read(store, keys::kScore);
  s.lives = keys::read(store, keys::kPlayerLives, s.lives);
  s.alive = keys::read(store, keys::kPlayerAlive);
  s.playerLevel = keys::read(store, keys::kPlayerLevel, s.playerLevel);
  s.coins = keys::read(store, keys::kCoins);
  s.firstLevel = Bot::iLevelNum;
  return s;
}

void LevelStart::applyTo(vx::World& world) const {
  auto& store = world.context().store();
  game::GlobalQV::SetScore(store, score);
  keys::write(store, keys::kPlayerLives, lives);
  keys::write(store, keys::kPlayerAlive, alive);
  keys::write(store, keys::kPlayerLevel, playerLevel);
  keys::write(store, keys::kCoins, coins);
  Bot::iLevelNum = firstLevel;
  world.random().restore(random);
}

std::string LevelStart::text() const {
  std::ostringstream out;
  out << "random" << std::hex;
  for (uint64_t w : random) out << ' ' << w;
  // The stream stays in hex until told otherwise; without this a score of 10 would be written as
  // "a" and refused by parse().
  out << std::dec;
  const int values[] = {score, lives, alive, playerLevel, coins, firstLevel};
  for (size_t i = 0; i < std::size(kNames); ++i) out << ' ' << kNames[i] << ' ' << values[i];
  return out.str();
}

std::optional<LevelStart> LevelStart::parse(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    words.push_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
  }
  const size_t randomWords = std::tuple_size_v<vx::Random::State>;
  // With four random words the count must be 1 + 4 + 2 * 6 = 17. A doubled space inside the line
  // yields an empty word and so breaks the count.
  if (words.size() != 1 + randomWords + 2 * std::size(kNames) || words[0] != "random") return std::nullopt;
  LevelStart s;
  for (size_t i = 0; i < randomWords; ++i)
    if (!number(words[1 + i], s.random[i], 16)) return std::nullopt;
  int* fields[] = {&s.score, &s.lives, &s.alive, &s.playerLevel, &s.coins, &s.firstLevel};
  for (size_t i = 0; i < std::size(kNames); ++i) {
    // With four random words, "lives" (i = 1) is word 7 and its value word 8.
    const size_t at = 1 + randomWords + 2 * i;
    if (words[at] != kNames[i] || !number(words[at + 1], *fields[i])) return std::nullopt;
  }
  return s;
}
