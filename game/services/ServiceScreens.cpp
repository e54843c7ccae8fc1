/*
 * Builds the leaderboard and achievements screens over the running scene and fills their text
 * columns from the game services. Each Open goes through the shared build, which makes the
 * widgets, adds the screen component to their root and ties the buttons to its methods. A screen
 * counts as open while its root_ is set; Close destroys the root and clears it. Tables are drawn
 * as parallel multi-line labels, so every entry must add exactly one line to each column.
 */
#include "game/services/ServiceScreens.h"

#include <algorithm>
#include <ctime>

#include "engine/core/ClockText.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/GameServices.h"
#include "engine/ui/Label.h"
#include "game/screens/ScreenLayout.h"
#include "game/services/GPGSIds.h"

namespace {

constexpr size_t kNameLength = 24;

// 2026-12-24 (UTC) for a time in milliseconds since 1970.
std::string dateOf(int64_t ms) {
  // The division drops the milliseconds, which cannot change the day: 1798070400999 becomes
  // 1798070400, the first second of 2026-12-24.
  return vx::clockText(static_cast<std::time_t>(ms / 1000), "%Y-%m-%d", vx::ClockZone::Utc);
}

}  // namespace

template <class Screen>
Screen* ServiceScreen::build(vx::World& world, const std::string& layout,
                             const std::vector<std::pair<std::string, void (Screen::*)()>>& operations) {
  // The handlers have to exist before the layout is built, but the component is added only to the
  // finished root. They share this Ref, which is empty until the end of the function; a handler
  // run before that does nothing.
  auto self = std::make_shared<vx::Ref<Screen>>();
  vx::UiHandlers handlers;
  std::vector<game::ScreenLayout::FallbackButton> fallback;
  for (const auto& [name, op] : operations) {
    // The copy op = op is needed because a structured binding cannot be captured by name before
    // C++20.
    handlers[name] = [self, op = op](const std::string&) {
      if (Screen* s = self->get()) (s->*op)();
    };
    fallback.push_back({name, name, ""});
  }
  const game::ScreenLayout screen(world, layout, handlers, fallback);
  vx::Object* root = screen.root();
  if (!root) return nullptr;
  Screen* s = root->add<Screen>();
  s->root_ = root;
  *self = s;
  return s;
}

vx::Object* ServiceScreen::part(const std::string& name) const {
  return root_ ? vx::UiLayout::find(root_.get(), name) : nullptr;
}

void ServiceScreen::setPart(const std::string& name, const std::string& text) const {
  game::setText(game::ScreenLayout::labelOf(part(name)), text);
}

// Clearing root_ makes a second Close harmless and takes the screen out of AnyOpen and CloseTop,
// even if its component can still be found.
void ServiceScreen::Close() {
  if (root_) world().destroy(root_.get());
  root_ = nullptr;
}

bool ServiceScreen::AnyOpen(vx::World& world) {
  for (ServiceScreen* s : world.findComponents<ServiceScreen>())
    if (s->root_) return true;
  return false;
}

bool ServiceScreen::CloseTop(vx::World& world) {
  const auto open = world.findComponents<ServiceScreen>();
  // Goes from the back, so the last open screen in the order of findComponents is closed, and only
  // that one. The result tells the caller whether there was anything to close.
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->root_) {
      (*it)->Close();
      return true;
    }
  return false;
}

// Makes a player or achievement name fit one row: control characters, line breaks among them,
// become spaces, since a break would shift every later row of that column against the others.
std::string ServiceScreen::PlainName(const std::string& name) {
  std::string plain;
  size_t characters = 0;
  for (const char c : name) {
    // Unsigned, because a plain char may be negative for bytes above 0x7f and would then pass for
    // a control character.
    const auto u = static_cast<unsigned char>(c);
    const bool continuation = (u & 0xc0) == 0x80;
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are not counted, and the
    // loop ends at the first byte of the 25th character. So 24 two-byte letters keep all 48 bytes,
    // and no character is cut in half.
    if (!continuation && characters++ == kNameLength) break;
    plain += u < 0x20 || u == 0x7f ? ' ' : c;
  }
  return plain;
}

// ------------------------------------------------------------------ the leaderboard

void LeaderboardScreen::Open(vx::World& world, const std::string& boardId) {
  auto* screen = build<LeaderboardScreen>(world, "Leaderboard",
                                          {{"ShowPreviousBoard", &LeaderboardScreen::ShowPreviousBoard},
                                           {"ShowNextBoard", &LeaderboardScreen::ShowNextBoard},
                                           {"Close", &LeaderboardScreen::Close}});
  if (!screen) return;
  const bool tv = GPGSIds::BoardsAreTv();
  // Only the six boards of this device kind are listed. An id of the other kind, like an unknown
  // or empty one, is not found and opens the first board.
  for (const auto& b : GPGSIds::Boards())
    if (b.tv == tv) screen->boards_.push_back(*b.id);
  const auto at = std::find(screen->boards_.begin(), screen->boards_.end(), boardId);
  screen->show(at == screen->boards_.end() ? 0 : static_cast<size_t>(at - screen->boards_.begin()));
}

void LeaderboardScreen::ShowNextBoard() { show((current_ + 1) % boards_.size()); }
// The size is added before subtracting because size_t cannot go below zero: from board 0 of 6 it
// gives (0 + 6 - 1) % 6 = 5, the last one.
void LeaderboardScreen::ShowPreviousBoard() { show((current_ + boards_.size() - 1) % boards_.size()); }

void LeaderboardScreen::show(size_t index) {
  current_ = index;
  const auto& services = context().gameServices();
  const std::string& id = board();
  std::string title;
  // The title is found by comparing ids, so if the settings gave two boards the same id, the later
  // title would show for both.
  for (const auto& b : GPGSIds::Boards())
    if (*b.id == id) title = b.title;
  setPart("BoardTitle", title + "  (" + std::to_string(index + 1) + "/" + std::to_string(boards_.size()) + ")");
  std::string ranks, names, scores, dates;
  const auto top = services.topScores(id, kRows);
  for (const auto& e : top) {
    ranks += std::to_string(e.rank) + "\n";
    names += PlainName(e.player.name) + "\n";
    scores += std::to_string(e.score) + "\n";
    dates += dateOf(e.timeMs) + "\n";
  }
  // With no scores the other three columns are set to empty text, which also wipes the rows of the
  // board shown before.
  if (top.empty()) names = "No scores yet";
  setPart("RankColumn", ranks);
  setPart("NameColumn", names);
  setPart("ScoreColumn", scores);
  setPart("DateColumn", dates);
  // The player's own entry comes first whenever the services have one; the sign-in state only
  // chooses between the two messages for having none.
  const auto mine = services.playerEntry(id);
  setPart("PlayerRank", mine ? "Your rank: " + std::to_string(mine->rank) + "   " + std::to_string(mine->score) + "   " +
                                   dateOf(mine->timeMs)
                             : services.signedIn() ? "You have no score on this board yet"
                                                   : "Not signed in");
}

// ------------------------------------------------------------------ the achievements

void AchievementsScreen::Open(vx::World& world) {
  if (auto* screen = build<AchievementsScreen>(world, "Achievements", {{"Close", &AchievementsScreen::Close}}))
    screen->refresh();
}

void AchievementsScreen::refresh() {
  std::string names, states;
  for (const auto& a : context().gameServices().achievements()) {
    names += PlainName(a.title) + "\n";
    // A nonzero unlock time means unlocked. Otherwise the percentage is cut, not rounded, so 99.9
    // shows as 99% and not as a finished 100%.
    states += a.unlockedMs ? "Unlocked " + dateOf(a.unlockedMs) + "\n"
                           : std::to_string(static_cast<int>(a.percent)) + "%\n";
  }
  setPart("AchievementName", names.empty() ? "No achievements" : names);
  setPart("AchievementState", states);
}
