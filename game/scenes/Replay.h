#pragma once
// A recorded game: a small header that says what was played and checks what follows, then the
// raw input events as input-script lines (InputScript). The battle is deterministic for a seed
// and its input, so the same level, players, seed and events on the same content play the same
// game again, to the frame.
//
//   varnox2d replay 1            the format's version
//   game 0.1.0                   the game's version
//   level_set 1
//   level 3
//   players 1
//   seed 7
//   frames 2140                  frames the game ran
//   continues declined           a continue offer: "declined" by the run, or "asked" of the player
//   start random ... score 0 ... what the level began with (LevelStart), when it was not a
//                                fresh game of that seed (a kept game); no line: a fresh game
//   content 9f2c...              FNV-1a 64 of the content the battle reads (hex)
//   events 51aa...               FNV-1a 64 of the lines above and every byte after "---" (hex)
//   ---
//   12 key down Left
//   ...
// A file with any other header, a checksum that does not match, or an event line that does not
// parse is refused as a whole.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputScript.h"
#include "game/scenes/LevelStart.h"

namespace vx {
class Input;
}

struct ReplayHeader {
  int formatVersion = 1;
  std::string gameVersion;
  int levelSet = 0;
  int level = 1;
  int players = 1;
  uint64_t seed = 1;
  int64_t frames = 0;
  bool declineContinue = true;
  std::optional<LevelStart> start;  // none: a fresh game of the seed
  uint64_t content = 0;
};

struct LoadedReplay {
  ReplayHeader header;
  std::shared_ptr<vx::InputScript> events;  // set when the file was accepted
  std::string error;                        // why it was refused
  bool ok() const { return error.empty(); }
};

class Replay {
 public:
  static constexpr int kFormatVersion = 1;
  // This build's version, as written into and expected from replay files.
  static std::string gameVersion();
  // The checksum of what decides a battle: the scene values, level files, maps and configuration
  // under the assets folder `root` (file names and bytes, in name order).
  static uint64_t contentChecksum(const std::filesystem::path& root);

  // The whole file for a header and the event lines (each without its newline).
  static std::string text(const ReplayHeader& header, const std::vector<std::string>& lines);
  // Reads a replay's text; `content` is this build's content checksum.
  static LoadedReplay parse(std::string_view text, uint64_t content);
  static LoadedReplay load(const std::string& path, uint64_t content);
};

// Collects the events a game's Input applies, for a replay file.
class ReplayRecorder {
 public:
  // Taps `input` from now on.
  void attach(vx::Input& input);
  // Its input-script lines.
  std::vector<std::string> lines() const { return input_->lines(); }
  // Writes the replay file; false with the reason when it cannot be written.
  bool write(const std::string& path, const ReplayHeader& header, std::string& error) const;

 private:
  // Shared with the tap, which may outlive the recorder inside the Input service.
  std::shared_ptr<vx::InputRecording> input_ = std::make_shared<vx::InputRecording>();
};
