#pragma once
// One level of a fresh game: what a level run asks for, its checks and start, and the watch that
// reads the game's outcome after each frame. The app drives the frames (app/HeadlessLevel.h for
// the command line's --headless --level-set S --level N, or a window) and writes the report.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "game/scenes/LevelStart.h"

namespace vx {
class InputScript;
class World;
}  // namespace vx

struct LevelRunRequest {
  int levelSet = 0;
  int level = 1;
  int players = 1;
  int64_t frames = 18000;  // ten minutes of game time
  uint64_t seed = 1;
  std::string input = "none";  // "none", "random", "autopilot" or an input script file
  bool repeat = false;         // play the level again after each game until the frames are spent
  bool realtime = false;       // frames paced to the wall clock (other processes take part)
  bool phones = false;         // phones are the controllers: the report says what player 1 did
  // Recorded events to play instead of `input` (a replay).
  std::shared_ptr<const vx::InputScript> events = nullptr;
  // A continue offer is declined, as its end-game button would (so a level run ends); a replay
  // of a game whose player answered the offer leaves it to the recorded keys.
  bool declineContinue = true;
  // What a kept game's level began with (a replay's header); none: a fresh game of the seed.
  std::optional<LevelStart> start = std::nullopt;
};

struct LevelRunReport {
  std::string outcome = "none";  // "won", "lost", or "none" when the frames ran out first
  int64_t frames = 0;
  std::array<int, 4> kills{};    // enemies destroyed by shells, per type
  int score = 0;
  int lives = 0;
  int enemiesCreated = 0;
  double frameUs = 0;            // median wall time of one frame (of the last game)
  int games = 1;                 // games played (more than one with repeat)
  double maxFrameUs = 0;         // the slowest frame
  float p1Moved = 0;             // with phones: how far player 1 drove (units)
  int p1FireFrames = 0;          // with phones: frames in which player 1's fire was on
  int phonesConnected = 0;       // with phones: controllers connected at the end
  std::string scene;             // the scene the run ended in ("GameOver" once the level ended)
  // The battle as it stood on the level's last frame (or at the end of the run, if it ended in
  // the level): where every drawn object was, and the scores. Equal runs have equal hashes, so
  // builds can be compared by their summaries.
  uint64_t stateHash = 0;
};

class LevelEndState;

// Reads a level's game after each frame, as its summary needs: headless runs and window runs
// alike. The game has ended once the "GameOver" scene has come; with `intoGameOver` the watch
// goes on until that screen has counted the kills and waits for the player's choice. Frames
// are the level's, up to the game-over screen.
class LevelWatch {
 public:
  LevelWatch(vx::World& world, bool declineContinue, bool intoGameOver = false);
  // Also follows what player 1 does (how far it drives, how long it fires) and counts the
  // phones connected at the end: a phones run's report.
  void followPlayerOne() { followPlayerOne_ = true; }
  // Call after each frame; true once the game has ended (and from then on).
  bool afterFrame();
  bool ended() const { return ended_; }
  // The summary so far; frames are those watched until the end.
  LevelRunReport report() const;

 private:
  vx::World& world_;
  LevelEndState& endState_;
  bool declineContinue_;
  bool intoGameOver_;
  bool atGameOver_ = false;
  bool ended_ = false;
  bool followPlayerOne_ = false;
  bool playerOneSeen_ = false;
  vx::Vec3 playerOneAt_{};
  int64_t frames_ = 0;
  LevelRunReport report_;

  bool watchFrame();
  void takePlayerOne();
};

class LevelRun {
 public:
  // What is wrong with the request ("" when the level can be played): a level set or level the
  // game does not have, missing or malformed scene values, an input script that does not parse.
  // Reads only; nothing is written anywhere.
  static std::string check(const vx::World& world, const LevelRunRequest& request);

  // The state of a fresh game, as the main menu's play button leaves it: the level set, the
  // players, score 0, the first tank level and full lives (written to the store).
  static void freshGame(vx::World& world, int levelSet, int players);

  // `world` has the game's content registered.
  LevelRun(vx::World& world, LevelRunRequest request) : world_(world), request_(std::move(request)) {}
  // A fresh game of the level, as the main menu's play button starts one, started the way the
  // level picker starts it (LevelPickManager::StartLevel); the input is wired and the level's
  // scene loads at the end of the next frame (after the interlude while phones control).
  void start();

 private:
  vx::World& world_;
  LevelRunRequest request_;
};
