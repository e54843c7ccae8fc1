#pragma once
// The game's command line. Parsing never exits: it returns the options or an error text,
// and main() decides (exit code 2 for bad input, with the help text).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  int64_t frames = -1;  // headless: frames to run; windowed: quit after that many (-1: no limit)
  uint64_t seed = 1;
  bool seedGiven = false;
  int levelSet = -1;  // -1: not given
  int level = -1;
  int players = 1;
  std::string input = "none";  // headless input: none, random or a script file
  bool repeat = false;         // headless level runs: replay the level until --frames are spent
  bool fullscreen = false;
  int windowWidth = 1280, windowHeight = 720;
  bool windowGiven = false;
  std::string dataDir;
  bool tv = false;
  std::string screenshot;
  std::string scene;  // start in this scene instead of the default
  bool phones = false;    // a level hosted for phones as controllers (the link advertises)
  bool realtime = false;  // headless frames paced to the wall clock
  int linkPort = -1;      // the link's UDP port; -1: the game's setting
  int padPort = -1;       // the pad page's TCP port; -1: the game's setting, 0: any free port
  bool linkLoopback = false;  // the link looks for hosts on this computer only
  std::string record;  // write the game's replay to this file
  std::string replay;  // play the game of this replay file

  // --level-set and --level were given (parsing lets them through only together).
  bool startsLevel() const { return levelSet >= 0 && level >= 0; }
};

constexpr int kBadCommandLine = 2;  // the exit code of every command-line fault

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

// Checks each value and how the options go together (a level set the game has, --level-set with
// --level, options refused where they would be ignored); files are not looked at.
ParseResult parseOptions(const std::vector<std::string>& args);
std::string helpText();
// The one way a command-line fault is reported: the problem and the help text on stderr.
// Returns kBadCommandLine, for main() to exit with.
int rejectCommandLine(const std::string& problem);

}  // namespace app
