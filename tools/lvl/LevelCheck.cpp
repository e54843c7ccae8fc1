/*
 * Checks the bytes of a level and returns its problems, each with a line and column. check()
 * splits the bytes into lines, lays a Grid of up to 26 map rows over them and hands it to a
 * Checker, whose methods add to one capped list. Row checks come first; the reserved-cell and path
 * checks need all 26 rows, because Grid looks up rows without a bounds check. The list is moved
 * out at the end, so problems() comes last.
 */
#include "tools/lvl/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>

#include "game/levels/LevelFile.h"
#include "game/levels/LevelLayout.h"
#include "game/levels/MapLayout.h"

namespace lvl {

using game::LevelFile;
using game::LevelLayout;
using game::MapLayout;

namespace {

constexpr int kSize = MapLayout::kMapSize;

// One format's tile alphabet, so the same checks serve both: brick is '+' in a level file and 'o'
// in a map resource.
struct TileChars {
  char brick, rock, forest, water;
  bool isTile(char c) const { return c == brick || c == rock || c == forest || c == water; }
  // Rock stops every shell but a fully upgraded player's and water stops tanks: both block.
  bool blocksTanks(char c) const { return c == rock || c == water; }
};
constexpr TileChars kLevelTiles{'+', '#', '*', '~'};
constexpr TileChars kMapTiles{'o', 'Q', 'b', 'w'};

std::string shown(char c) {
  // A space, a control character or a byte from 127 up is shown in hex. The cast stops a negative
  // char from being sign-extended: 0xE9 prints as E9, not FFFFFFE9.
  if (c > ' ' && c < 127) return std::string("'") + c + "'";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", static_cast<unsigned char>(c));
  return hex;
}

// The map rows of a file: rows[r] is the line holding map row r.
struct Grid {
  // Points into the vector of lines held by check(), which must outlive the grid and must not grow
  // meanwhile.
  std::vector<const LevelFile::Line*> rows;
  bool v2 = false;
  TileChars tiles;

  char at(int row, int column) const {
    const std::string& text = rows[static_cast<std::size_t>(row)]->text;
    // Columns past the end of a short row read as empty, so a row of 20 characters has empty cells
    // in columns 20 to 25. The row index gets no such care.
    return static_cast<std::size_t>(column) < text.size() ? text[static_cast<std::size_t>(column)]
                                                          : LevelCheck::kEmptyCell;
  }
  // Brick and forest count as open, and so do unknown characters, which checkRows reports on its
  // own.
  bool open(int row, int column) const { return !tiles.blocksTanks(at(row, column)); }
  int64_t lineOf(int row) const { return rows[static_cast<std::size_t>(row)]->number; }
};

class Checker {
 public:
  // A file of nothing but wrong characters has one problem per byte: the first ones say enough.
  void add(int64_t line, int64_t column, std::string message) {
    if (problems_.size() < LevelCheck::kMaxProblems) problems_.push_back({line, column, std::move(message)});
    else ++more_;
  }
  std::vector<LevelProblem> problems() {
    if (more_ > 0) problems_.push_back({0, 0, "and " + std::to_string(more_) + " more problems"});
    more_ = 0;
    return std::move(problems_);
  }

  void checkRows(const Grid& grid) {
    for (int r = 0; r < static_cast<int>(grid.rows.size()); ++r) {
      const LevelFile::Line& line = *grid.rows[static_cast<std::size_t>(r)];
      const int64_t length = static_cast<int64_t>(line.text.size());
      // The column is the first one missing or too many: 21 for a row of 20 characters, 27 for a
      // row of 30.
      if (length != kSize)
        add(line.number, std::min<int64_t>(length, kSize) + 1,
            "map row " + std::to_string(r + 1) + " has " + std::to_string(length) +
                " characters, a row has 26");
      // Characters after the 26th are covered by the length problem and not reported one by one.
      for (int c = 0; c < std::min<int64_t>(length, kSize); ++c) {
        const char ch = line.text[static_cast<std::size_t>(c)];
        if (!grid.tiles.isTile(ch) && ch != LevelCheck::kEmptyCell)
          add(line.number, c + 1,
              "unexpected character " + shown(ch) + " (tiles are " + grid.tiles.brick + " " +
                  grid.tiles.rock + " " + grid.tiles.forest + " " + grid.tiles.water +
                  ", empty is " + LevelCheck::kEmptyCell + ")");
      }
    }
  }

  void checkReserved(const Grid& grid) {
    for (const MapLayout::Cell& cell : MapLayout::reservedCells(grid.v2)) {
      const char ch = grid.at(cell.row, cell.column);
      if (grid.tiles.isTile(ch))
        add(grid.lineOf(cell.row), cell.column + 1,
            "tile " + shown(ch) + " on a cell that must stay empty: " + cell.what);
    }
  }

  // A 2 x 2 tank moving a cell at a time; (r, c) is its top-left cell.
  void checkReachable(const Grid& grid) {
    const std::vector<MapLayout::Cell> base = MapLayout::mainHouseCells(grid.v2);
    auto fits = [&](int r, int c) {
      // The bounds come first because && stops there, before open() could index outside the rows.
      // The last top-left cell that fits is (24, 24), as the tank also covers row and column 25.
      return r >= 0 && c >= 0 && r + 1 < kSize && c + 1 < kSize && grid.open(r, c) &&
             grid.open(r + 1, c) && grid.open(r, c + 1) && grid.open(r + 1, c + 1);
    };
    auto atBase = [&](int r, int c) {
      return std::any_of(base.begin(), base.end(), [&](const MapLayout::Cell& b) {
        // One shared cell is enough: a tank at (23, 11) covers rows 23 to 24 and columns 11 to 12,
        // so it touches a base cell at (24, 12).
        return b.row >= r && b.row <= r + 1 && b.column >= c && b.column <= c + 1;
      });
    };
    std::array<std::array<bool, kSize>, kSize> canReach{};
    // Search backwards from the base once, then look up each spawn point.
    std::deque<std::pair<int, int>> queue;
    // Every open position touching the base is a starting point. Steps work the same both ways, so
    // what the base can reach can also reach the base.
    for (int r = 0; r + 1 < kSize; ++r)
      for (int c = 0; c + 1 < kSize; ++c)
        if (fits(r, c) && atBase(r, c)) {
          canReach[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
          queue.emplace_back(r, c);
        }
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
      const auto [r, c] = queue.front();
      queue.pop_front();
      for (const auto& s : kSteps) {
        const int nr = r + s[0], nc = c + s[1];
        if (!fits(nr, nc)) continue;
        bool& seen = canReach[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
        if (!seen) {
          // Marked when queued, not when taken out, so a position enters the queue at most once
          // and the search ends.
          seen = true;
          queue.emplace_back(nr, nc);
        }
      }
    }
    for (int i = 0; i < 5; ++i) {
      const auto cells = MapLayout::cellsUnder(MapLayout::kBotSpawnPoints[i], MapLayout::kTankSize,
                                               grid.v2, "");
      if (cells.empty()) continue;
      // The first cell is used as the tank's top-left one, so this relies on the order cellsUnder
      // returns. A spawn point that is itself blocked was never marked, so it is reported too.
      const int r = cells.front().row, c = cells.front().column;
      if (!canReach[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
        add(grid.lineOf(r), c + 1,
            "enemy spawn point " + std::to_string(i + 1) +
                " has no way to the base (rock and water close every path)");
    }
  }

  void checkTankLine(const LevelFile::Line& line, const TileChars& tiles) {
    const std::string& seq = line.text;
    // The line as a whole first: a line of nothing but wrong characters must still say this.
    if (LevelLayout::tanksSent(seq) == 0) {
      // With 27 map rows the last one lands here as the tank line; 26 tile or empty characters
      // give that mistake away, and the message says so.
      const bool mapRow = seq.size() == kSize && std::all_of(seq.begin(), seq.end(), [&](char c) {
        return tiles.isTile(c) || c == LevelCheck::kEmptyCell;
      });
      add(line.number, 1,
          std::string("the tank sequence sends no tank, so the game refuses the level") +
              (mapRow ? " (this line is a map row: the file has more than 26 of them)" : ""));
    }
    for (std::size_t p = 0; p < seq.size(); ++p) {
      const char ch = seq[p];
      const int64_t column = static_cast<int64_t>(p) + 1;
      if (isTank(ch)) {
        // a tank
      } else if (ch == 'E' && p == 0) {
        // skipped by the game
      } else if (ch == '~') {
        // The length test comes first, so a '~' ending the line is reported without reading past
        // it: "S~" gives column 2.
        if (p + 1 >= seq.size() || !isTank(seq[p + 1]))
          add(line.number, column, "'~' must come right before a tank (S s C H)");
      } else {
        add(line.number, column,
            "unexpected character " + shown(ch) +
                " in the tank sequence (S s C H, ~ before a flashing tank, E first)");
      }
    }
  }

 private:
  static bool isTank(char c) { return LevelLayout::tankType(c) > 0; }

  std::vector<LevelProblem> problems_;
  int64_t more_ = 0;
};

}  // namespace

LevelCheck::Format LevelCheck::formatFor(const std::filesystem::path& file) {
  // Just the folder directly above counts: Maps/a is a map resource, while Maps/old/a and a bare
  // file name are level files.
  return file.parent_path().filename() == "Maps" ? Format::MapResource : Format::LevelFile;
}

std::vector<LevelProblem> LevelCheck::check(std::string_view bytes, Format format) {
  Checker checker;
  // The game reads map resources as they are, without unscrambling.
  const std::vector<LevelFile::Line> lines = format == Format::MapResource
                                                 ? LevelFile::splitNumberedLines(bytes)
                                                 : LevelFile::readNumberedLines(bytes);
  // Leaving here keeps front() and back() below from being called on an empty vector.
  if (lines.empty()) {
    checker.add(1, 1, "no lines: the game would find no level here");
    return checker.problems();
  }
  Grid grid;
  grid.tiles = format == Format::MapResource ? kMapTiles : kLevelTiles;
  // The first line must be exactly "v2". In a map resource such a line is taken as a map row.
  grid.v2 = format == Format::LevelFile && lines.front().text == "v2";
  const std::size_t first = grid.v2 ? 1 : 0;
  for (std::size_t i = first; i < lines.size() && grid.rows.size() < kSize; ++i)
    grid.rows.push_back(&lines[i]);

  checker.checkRows(grid);
  const bool allRows = grid.rows.size() == kSize;
  if (!allRows)
    checker.add(lines.back().number, 1,
                "only " + std::to_string(grid.rows.size()) + " map rows, a map has 26");
  else
    checker.checkReserved(grid);

  // Index 26, or 27 after a "v2" line. If rows are missing it lies past the last line, so the tank
  // line and extra line checks below are skipped.
  const std::size_t tankLine = first + kSize;
  if (format == Format::LevelFile) {
    // Without allRows, a file that is too short would be reported twice.
    if (allRows && tankLine >= lines.size())
      checker.add(lines.back().number, 1, "no tank sequence after the 26 map rows");
    if (tankLine < lines.size()) checker.checkTankLine(lines[tankLine], grid.tiles);
  }
  // A map resource has no tank line, so its first extra line is the one right after the rows. One
  // problem stands for however many lines follow.
  const std::size_t extra = format == Format::LevelFile ? tankLine + 1 : tankLine;
  if (extra < lines.size())
    checker.add(lines[extra].number, 1,
                format == Format::LevelFile ? "line after the tank sequence (the game ignores it)"
                                            : "line after the 26 map rows (the game ignores it)");
  // A path needs whole rows; with rows missing the structure error above says enough.
  if (allRows) checker.checkReachable(grid);
  return checker.problems();
}

}  // namespace lvl
