#pragma once
// The lines of a level file or map resource turned into tile placements, before any object is
// made. Reads only the lines that are there: a short file gives fewer rows and is not valid.
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class TileKind { Brick, Rock, Forest, Water };

struct TilePlacement {
  int line;    // index among the file's non-empty lines (what the cell position is taken from)
  int column;  // character position in that line
  TileKind kind;
  bool operator==(const TilePlacement&) const = default;
};

struct LevelLayout {
  std::vector<TilePlacement> tiles;  // top row first, left to right
  std::string tankSeq;               // empty when the file has no tank line
  bool v2 = false;                   // the first line is "v2": rows one cell lower
  int rows = 0;                      // map rows present (26 in a whole file)
  bool valid = false;                // 26 rows and, in level files, a tank line that sends an enemy
  std::string problem;               // why it is not valid

  // Level files: optional "v2" line, 26 rows of + # * ~, the tank sequence. All characters of a
  // row are used, so a longer row places tiles right of column 25.
  static LevelLayout fromLevelFile(const std::vector<std::string>& m);
  // Map resources: 26 rows of o Q b w, of which exactly the first 26 characters are read.
  static LevelLayout fromMapResource(const std::vector<std::string>& m);

  static std::optional<TileKind> levelFileTile(char c);
  // The enemy type a tank line character sends: 'S' 1, 's' 2, 'C' 3, 'H' 4; anything else -1.
  static int tankType(char c);
  // Enemies the tank line sends (every character of a type sends one; "~" and the rest none).
  static int tanksSent(const std::string& tankSeq);
  static std::optional<TileKind> mapResourceTile(char c);
};

}  // namespace game
