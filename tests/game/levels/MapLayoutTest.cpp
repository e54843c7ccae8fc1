/*
 * Pins the geometry of the battle map: where a cell lies in the world, which tiles wall in the
 * base, and which cells a level must leave to the base's wall, the spawn points and the players.
 * Lines count downwards from the top while y grows upwards, so y falls as the line number rises.
 * Files with a "v2" line have their cells shifted by one row.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/MapLayout.h"

namespace game {
namespace {

bool covers(const std::vector<MapLayout::Cell>& cells, int row, int column) {
  return std::any_of(cells.begin(), cells.end(),
                     [&](const MapLayout::Cell& c) { return c.row == row && c.column == column; });
}

TEST(MapLayout, CellCentres) {
  struct Case { int line, column; float x, y; };
  for (const Case& c : {Case{0, 0, -2.70f, 3.24f}, Case{1, 25, 3.30f, 3.00f},
                        Case{25, 0, -2.70f, -2.76f}, Case{26, 12, 0.18f, -3.00f}}) {
    const vx::Vec2 p = MapLayout::cellCentre(c.line, c.column);
    EXPECT_NEAR(p.x, c.x, 1e-5) << c.line << "," << c.column;
    EXPECT_NEAR(p.y, c.y, 1e-5) << c.line << "," << c.column;
  }
}

TEST(MapLayout, WallRingsTheBaseOnThreeSides) {
  const std::vector<vx::Vec2> expected = {{-0.72f, -3.12f}, {-0.72f, -2.64f}, {-0.72f, -2.16f},
                                          {-0.24f, -2.16f}, {0.24f, -2.16f},  {0.72f, -2.16f},
                                          {0.72f, -2.64f},  {0.72f, -3.12f}};
  // Tiles are 0.48 wide, so the side walls stand 1.5 tiles, or 0.72, from the centre of the base.
  // The order is checked too: up the left side, across the top, down the right, with nothing
  // below.
  const auto tiles = MapLayout::wallTiles({0, -2.88f}, 0.48f);
  ASSERT_EQ(tiles.size(), expected.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_NEAR(tiles[i].x, expected[i].x, 1e-5) << i;
    EXPECT_NEAR(tiles[i].y, expected[i].y, 1e-5) << i;
  }
}

TEST(MapLayout, BaseSitsOnTheBottomRowsAndMovesUpARowInV2Files) {
  const auto plain = MapLayout::mainHouseCells(false);
  const auto v2 = MapLayout::mainHouseCells(true);
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(v2.size(), 4u);
  for (int column : {12, 13}) {
    EXPECT_TRUE(covers(plain, 24, column) && covers(plain, 25, column));
    // Rows of a v2 file lie one line lower, so its rows 23 and 24 land on the same lines as rows
    // 24 and 25 of a plain file.
    EXPECT_TRUE(covers(v2, 23, column) && covers(v2, 24, column));
  }
}

TEST(MapLayout, ReservesWallSpawnAndRespawnCells) {
  const auto cells = MapLayout::reservedCells(false);
  // Wall: columns 11 and 14 on rows 23..25, and row 23 above the base.
  for (int row : {23, 24, 25}) EXPECT_TRUE(covers(cells, row, 11) && covers(cells, row, 14));
  EXPECT_TRUE(covers(cells, 23, 12) && covers(cells, 23, 13));
  // Enemy spawn points on rows 1-2; the top row stays usable.
  for (int column : {0, 1, 6, 7, 12, 13, 18, 19, 24, 25})
    EXPECT_TRUE(covers(cells, 1, column) && covers(cells, 2, column)) << column;
  EXPECT_FALSE(covers(cells, 0, 0));
  // Player points sit off the cell grid, so a tank there covers three columns.
  for (int column : {7, 8, 9, 14, 15, 16, 17, 18}) EXPECT_TRUE(covers(cells, 21, column)) << column;
  // Column 10 lies between the two players' areas and stays usable, as does row 20 above the first
  // player's.
  EXPECT_FALSE(covers(cells, 21, 10));
  EXPECT_FALSE(covers(cells, 20, 8));
}

TEST(MapLayout, ReservedCellsAreListedOnceEach) {
  for (bool v2 : {false, true}) {
    const auto cells = MapLayout::reservedCells(v2);
    // Compares each pair of cells once, for both kinds of file, since the shift changes which rows
    // are reserved.
    for (std::size_t i = 0; i < cells.size(); ++i)
      for (std::size_t j = i + 1; j < cells.size(); ++j)
        EXPECT_FALSE(cells[i].row == cells[j].row && cells[i].column == cells[j].column);
  }
}

}  // namespace
}  // namespace game
