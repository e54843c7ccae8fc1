#pragma once
// Game services: a signed-in player, leaderboards and achievements. Answers come back on the
// main thread through the callback given with the call (the local service answers at once).
// The game's own screens read the boards and achievements through the same interface.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vx::sdk {

struct ServicePlayer {
  std::string id;
  std::string name;
  bool operator==(const ServicePlayer&) const = default;
};

struct BoardEntry {
  int rank = 0;  // 1 for the best; equal scores rank by who set theirs first
  ServicePlayer player;
  int64_t score = 0;
  int64_t timeMs = 0;  // when the score was set, milliseconds since 1970 (UTC)
  bool operator==(const BoardEntry&) const = default;
};

struct AchievementState {
  std::string id;
  std::string title;
  double percent = 0;       // 100 means unlocked
  int64_t unlockedMs = 0;   // 0 while locked
};

class GameServices {
 public:
  // `ok` false with a reason in `message` when the service refused.
  using Answer = std::function<void(bool ok, const std::string& message)>;

  virtual ~GameServices() = default;

  // Boards and achievements the game posts to, with the titles its screens show. Posting to an
  // id that was never declared fails, as posting to an unknown board of an account would.
  virtual void declareBoard(const std::string& id, const std::string& title) = 0;
  virtual void declareAchievement(const std::string& id, const std::string& title) = 0;
  virtual std::string boardTitle(const std::string& id) const = 0;

  virtual void signIn(const std::function<void(bool ok)>& done) = 0;
  virtual bool signedIn() const = 0;
  // The player of this device, once a sign-in has ever succeeded here (signed in or not now).
  virtual std::optional<ServicePlayer> localPlayer() const = 0;
  virtual void signOut() = 0;

  // Keeps the better of this and the player's stored score. Signed in only.
  virtual void reportScore(const std::string& board, int64_t score, const Answer& done) = 0;
  // Progress in percent; 100 unlocks. Progress never goes back. Signed in only.
  virtual void reportProgress(const std::string& achievement, double percent, const Answer& done) = 0;

  // The best `count` entries of a board, best first.
  virtual std::vector<BoardEntry> topScores(const std::string& board, int count) const = 0;
  // The local player's entry on a board (their rank among all), if they have one.
  virtual std::optional<BoardEntry> playerEntry(const std::string& board) const = 0;
  // Every declared achievement with the local player's progress.
  virtual std::vector<AchievementState> achievements() const = 0;
};

}  // namespace vx::sdk
