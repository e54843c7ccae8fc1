/*
 * Parses the two text formats of a level into tile placements and decides whether the result can
 * be played. Both parsers walk up to 26 rows, map each character through their own tile table and
 * skip characters the table lacks. The first goes on to the tank line that follows the rows. A
 * non-empty problem text is what makes a layout invalid, so each check only has to write that
 * text.
 */
#include "game/levels/LevelLayout.h"

#include <algorithm>

#include "game/levels/MapLayout.h"

namespace game {

namespace {

constexpr int kRows = MapLayout::kMapSize;

}  // namespace

std::optional<TileKind> LevelLayout::levelFileTile(char c) {
  switch (c) {
    case '+': return TileKind::Brick;
    case '#': return TileKind::Rock;
    case '*': return TileKind::Forest;
    case '~': return TileKind::Water;
    default: return std::nullopt;
  }
}

std::optional<TileKind> LevelLayout::mapResourceTile(char c) {
  switch (c) {
    case 'o': return TileKind::Brick;
    case 'Q': return TileKind::Rock;
    case 'b': return TileKind::Forest;
    case 'w': return TileKind::Water;
    default: return std::nullopt;
  }
}

int LevelLayout::tankType(char c) {
  switch (c) {
    case 'S': return 1;
    case 's': return 2;
    case 'C': return 3;
    case 'H': return 4;
    default: return -1;
  }
}

int LevelLayout::tanksSent(const std::string& tankSeq) {
  // Counts with tankType, so the two agree on what an enemy is: "Ss~C" sends 3.
  return static_cast<int>(std::count_if(tankSeq.begin(), tankSeq.end(), [](char c) { return tankType(c) > 0; }));
}

LevelLayout LevelLayout::fromLevelFile(const std::vector<std::string>& m) {
  LevelLayout layout;
  layout.v2 = !m.empty() && m[0] == "v2";
  const int start = layout.v2 ? 1 : 0;
  const int lineCount = static_cast<int>(m.size());
  // With a "v2" line the rows are m[1] to m[26] and the tank line is m[27]; without one they are
  // m[0] to m[25] and m[26]. The bound by lineCount keeps a short file from being read past its
  // end.
  const int end = std::min(start + kRows, lineCount);
  for (int i = start; i < end; ++i) {
    // The index i stored with each tile still counts the "v2" line, which is what puts such a map
    // one cell lower.
    const std::string& row = m[static_cast<std::size_t>(i)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c)
      if (auto kind = levelFileTile(row[static_cast<std::size_t>(c)])) layout.tiles.push_back({i, c, *kind});
  }
  layout.rows = std::max(0, end - start);
  if (start + kRows < lineCount) layout.tankSeq = m[static_cast<std::size_t>(start + kRows)];
  // Missing rows are tested first: a file that is too short has no tank line either, and the row
  // count is the more useful message.
  if (layout.rows < kRows)
    layout.problem = "only " + std::to_string(layout.rows) + " of 26 map rows";
  else if (layout.tankSeq.empty())
    layout.problem = "no tank sequence after the map rows";
  else if (tanksSent(layout.tankSeq) == 0)
    // Nothing to destroy: such a level could never be won nor end.
    layout.problem = "the tank sequence '" + layout.tankSeq + "' sends no enemy (no S, s, C or H)";
  layout.valid = layout.problem.empty();
  return layout;
}

LevelLayout LevelLayout::fromMapResource(const std::vector<std::string>& m) {
  LevelLayout layout;
  layout.rows = std::min(kRows, static_cast<int>(m.size()));
  for (int i = 0; i < layout.rows; ++i) {
    const std::string& row = m[static_cast<std::size_t>(i)];
    // Characters past the 26th are ignored, while a shorter row is read as far as it goes and
    // makes the map invalid.
    const int width = std::min(kRows, static_cast<int>(row.size()));
    // The first short row is the one reported; later ones do not replace it.
    if (width < kRows && layout.problem.empty())
      layout.problem = "row " + std::to_string(i + 1) + " has " + std::to_string(row.size()) +
                       " of 26 characters";
    for (int c = 0; c < width; ++c)
      if (auto kind = mapResourceTile(row[static_cast<std::size_t>(c)])) layout.tiles.push_back({i, c, *kind});
  }
  // Too few rows outweighs a short row, so this message overwrites an earlier one.
  if (layout.rows < kRows) layout.problem = "only " + std::to_string(layout.rows) + " of 26 map rows";
  layout.valid = layout.problem.empty();
  return layout;
}

}  // namespace game
