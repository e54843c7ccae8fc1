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
  std::string dataDir;
  bool tv = false;
  std::string screenshot;
  std::string scene;  // start in this scene instead of the default
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string helpText();

}  // namespace app
