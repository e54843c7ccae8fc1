#pragma once
// From a level or configuration file's bytes to the lines the game reads: unscramble when
// signed, then split at CR and LF and drop the empty pieces. Spaces stay part of a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelFile {
 public:
  struct Line {
    int64_t number;  // 1-based line of the decoded text (CR LF counts as one break), for messages
    std::string text;
  };

  static std::vector<std::string> readLines(std::string_view bytes);
  static std::vector<Line> readNumberedLines(std::string_view bytes);
  static std::vector<std::string> splitLines(std::string_view text);
  static std::vector<Line> splitNumberedLines(std::string_view text);
};

}  // namespace game
