#pragma once
// Where things stand on a level's battlefield, in world units (y up), and which map cells they
// cover. The level scenes place their spawn points and base from here, and the level tool checks
// that every map leaves these cells free.
//
// Grid: 26 x 26 cells of 0.24. A tile of line i (0-based, among the file's non-empty lines) and
// character c sits at x = -2.70 + 0.24 c, y = 3.24 - 0.24 i. A level file that starts with the
// "v2" line has its rows on lines 1..26, so its map lies one cell lower than one without it;
// the points below do not move, so the cells they cover depend on the file's format.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class MapLayout {
 public:
  static constexpr int kMapSize = 26;
  static constexpr float kTileSize = 0.24f;
  // Tanks and the base are 2 x 2 cells.
  static constexpr float kTankSize = 2 * kTileSize;

  // The battlefield inside the map's border: the cells of lines 0 ... 25, whichever format the
  // file has (a "v2" file's line 0 is that line, and its last row lies under the bottom border).
  static constexpr float kFieldLeft = -2.82f;
  static constexpr float kFieldBottom = -2.88f;
  static constexpr float kFieldSide = kMapSize * kTileSize;
  static constexpr vx::Vec2 kFieldCentre = {kFieldLeft + kFieldSide / 2, kFieldBottom + kFieldSide / 2};

  // The centre of the tile for line i, character c.
  static vx::Vec2 cellCentre(int line, int column);

  // Five enemy spawn points along the top, evenly spread, symmetric about the map's middle.
  static constexpr vx::Vec2 kBotSpawnPoints[5] = {
      {-2.58f, 2.88f}, {-1.14f, 2.88f}, {0.30f, 2.88f}, {1.74f, 2.88f}, {3.18f, 2.88f}};
  // The base at the bottom middle; its wall rings it on the left, top and right.
  static constexpr vx::Vec2 kMainHouse = {0.30f, -2.64f};
  // The scenes' player spawn point; in level set 0 player 2 comes in at x * -1.2.
  static constexpr vx::Vec2 kPlayerSpawnPoint = {-0.715f, -1.92f};
  static constexpr vx::Vec2 kPlayer2SpawnPointSet0 = {-0.715f * -1.2f, -1.92f};
  // Fixed respawn points of the file-based level sets.
  static constexpr vx::Vec2 kFixedRespawnP1 = {-0.715f, -1.92f};
  static constexpr vx::Vec2 kFixedRespawnP2 = {1.44f, -1.92f};

  // The eight wall tile centres around a base at `centre`, w the tile width, in build order:
  // the left side bottom to top, the top left to right, the right side top to bottom; the side
  // below the base stays open.
  static std::vector<vx::Vec2> wallTiles(vx::Vec2 centre, float w);

  struct Cell {
    int row;     // 0 = the file's first map row
    int column;  // 0 = the row's first character
    std::string what;
  };
  // Every map cell that must stay empty, for a file with or without the "v2" line.
  static std::vector<Cell> reservedCells(bool v2);
  // The base's own cells (the goal of the level tool's reachability check).
  static std::vector<Cell> mainHouseCells(bool v2);
  // The cells under a square of side `size` centred at p (a cell it only touches is not covered).
  static std::vector<Cell> cellsUnder(vx::Vec2 p, float size, bool v2, const std::string& what);
};

}  // namespace game
