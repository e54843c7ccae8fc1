#pragma once
// Checks one level file (assets/lvl/) or map resource (assets/Maps/map<N>) the way the game will
// read it: structure, tile characters, the cells the scenes keep free, and that every enemy spawn
// point has a way to the base.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lvl {

struct LevelProblem {
  int64_t line;    // 1-based line of the decoded text; 0 for the file as a whole
  int64_t column;  // 1-based character of that line
  std::string message;
};

class LevelCheck {
 public:
  enum class Format {
    LevelFile,    // optional "v2" line, 26 rows of + # * ~ (. empty), then the tank sequence
    MapResource,  // exactly 26 rows of o Q b w (. empty), never scrambled
  };
  // Files in a folder named "Maps" are map resources, as their asset names say.
  static Format formatFor(const std::filesystem::path& file);
  // At most kMaxProblems problems in full; past them a last one on line 0 counts the rest.
  static std::vector<LevelProblem> check(std::string_view bytes, Format format);

  static constexpr std::size_t kMaxProblems = 20;

  static constexpr char kEmptyCell = '.';
};

}  // namespace lvl
