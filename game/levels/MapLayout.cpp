/*
 * Converts between grid cells and world positions and lists the cells a map must leave empty.
 * cellCentre goes from cell to position; cellsUnder goes back, from a square to the cells it
 * covers, and the other lists are built on it. Positions belong to file lines, whereas the cells
 * returned count map rows, so the "v2" shift is applied in cellsUnder and nowhere else.
 */
#include "game/levels/MapLayout.h"

#include <cmath>

namespace game {

namespace {

constexpr float kLeftEdge = MapLayout::kFieldLeft;                            // left side of column 0
constexpr float kTopEdge = MapLayout::kFieldBottom + MapLayout::kFieldSide;  // top side of line 0
// Measured in cells; it absorbs float rounding where a square's side lies exactly on a cell
// border.
constexpr float kEpsilon = 1e-3f;

}  // namespace

vx::Vec2 MapLayout::cellCentre(int line, int column) {
  return {-2.88f + kTileSize * static_cast<float>(column) + kTileSize - 0.06f,
          -2.64f + kTileSize * static_cast<float>(25 - line) - 0.12f};
}

std::vector<vx::Vec2> MapLayout::wallTiles(vx::Vec2 centre, float w) {
  static constexpr float kOffsets[8][2] = {{-1.5f, -0.5f}, {-1.5f, 0.5f}, {-1.5f, 1.5f},
                                           {-0.5f, 1.5f},  {0.5f, 1.5f},  {1.5f, 1.5f},
                                           {1.5f, 0.5f},   {1.5f, -0.5f}};
  std::vector<vx::Vec2> tiles;
  // Offsets are in tile widths: the base reaches one tile from its centre, so the ring's tile
  // centres lie 1.5 away. With the base at (0.30, -2.64), the first tile is at (-0.06, -2.76).
  for (const auto& o : kOffsets) tiles.push_back({centre.x + o[0] * w, centre.y + o[1] * w});
  return tiles;
}

std::vector<MapLayout::Cell> MapLayout::cellsUnder(vx::Vec2 p, float size, bool v2,
                                                   const std::string& what) {
  const float half = size / 2;
  // The epsilon is added for the first cell and subtracted for the last, so a merely touched
  // neighbour stays out. The base spans x 0.06 to 0.54, which is 12 to 14 in cells: columns 12 and
  // 13. A point off the grid covers more: the player spawn spans 7.77 to 9.77, columns 7 to 9.
  const int firstColumn = static_cast<int>(std::floor((p.x - half - kLeftEdge) / kTileSize + kEpsilon));
  const int lastColumn = static_cast<int>(std::floor((p.x + half - kLeftEdge) / kTileSize - kEpsilon));
  const int firstLine = static_cast<int>(std::floor((kTopEdge - (p.y + half)) / kTileSize + kEpsilon));
  const int lastLine = static_cast<int>(std::floor((kTopEdge - (p.y - half)) / kTileSize - kEpsilon));
  const int rowOfLine0 = v2 ? -1 : 0;
  std::vector<Cell> cells;
  for (int line = firstLine; line <= lastLine; ++line) {
    const int row = line + rowOfLine0;
    if (row < 0 || row >= kMapSize) continue;
    for (int column = firstColumn; column <= lastColumn; ++column)
      if (column >= 0 && column < kMapSize) cells.push_back({row, column, what});
  }
  return cells;
}

std::vector<MapLayout::Cell> MapLayout::mainHouseCells(bool v2) {
  return cellsUnder(kMainHouse, kTankSize, v2, "the base");
}

std::vector<MapLayout::Cell> MapLayout::reservedCells(bool v2) {
  std::vector<Cell> cells = mainHouseCells(v2);
  auto add = [&](std::vector<Cell> more) { cells.insert(cells.end(), more.begin(), more.end()); };
  for (vx::Vec2 tile : wallTiles(kMainHouse, kTileSize)) add(cellsUnder(tile, kTileSize, v2, "the base's wall"));
  for (int i = 0; i < 5; ++i)
    add(cellsUnder(kBotSpawnPoints[i], kTankSize, v2, "enemy spawn point " + std::to_string(i + 1)));
  add(cellsUnder(kPlayerSpawnPoint, kTankSize, v2, "the player spawn point"));
  add(cellsUnder(kPlayer2SpawnPointSet0, kTankSize, v2, "player 2's spawn point"));
  add(cellsUnder(kFixedRespawnP1, kTankSize, v2, "player 1's respawn point"));
  add(cellsUnder(kFixedRespawnP2, kTankSize, v2, "player 2's respawn point"));
  // Points overlap (the spawn point is also the first respawn point): keep each cell once.
  std::vector<Cell> unique;
  for (Cell& c : cells) {
    bool seen = false;
    // Only the position is compared, so a shared cell keeps the description added first: the
    // player spawn point wins over player 1's respawn point.
    for (const Cell& u : unique) seen = seen || (u.row == c.row && u.column == c.column);
    if (!seen) unique.push_back(std::move(c));
  }
  return unique;
}

}  // namespace game
