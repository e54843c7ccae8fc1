/*
 * Covers the two ways to build a LevelLayout from lines of text. fromLevelFile reads an optional
 * "v2" line, 26 rows and a line of tanks; fromMapResource reads a 26 by 26 block with its own
 * letters and no tanks. Both give tiles by line and column and a valid flag, and tiles that could
 * be read are kept even when the layout is not valid.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelLayout.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Builds a level file of 26 rows in which only the first can hold tiles. Empty `tanks` leaves the
// tank line out altogether, which the test of short files relies on.
Lines level(const std::string& firstRow, const std::string& tanks, bool v2 = false) {
  Lines m;
  if (v2) m.push_back("v2");
  m.push_back(firstRow);
  for (int i = 1; i < 26; ++i) m.push_back(std::string(26, '.'));
  if (!tanks.empty()) m.push_back(tanks);
  return m;
}

TEST(LevelLayout, RowCharactersBecomeTiles) {
  // The dot places nothing but still takes up a column, so the last brick lands in column 5.
  const LevelLayout layout = LevelLayout::fromLevelFile(level("+#*~.+", "S"));
  EXPECT_TRUE(layout.valid);
  EXPECT_EQ(layout.tiles, (std::vector<TilePlacement>{{0, 0, TileKind::Brick},
                                                     {0, 1, TileKind::Rock},
                                                     {0, 2, TileKind::Forest},
                                                     {0, 3, TileKind::Water},
                                                     {0, 5, TileKind::Brick}}));
}

TEST(LevelLayout, V2LineMovesEveryRowOneLineDown) {
  const LevelLayout plain = LevelLayout::fromLevelFile(level("+..#", "ES~sH"));
  const LevelLayout v2 = LevelLayout::fromLevelFile(level("+..#", "ES~sH", true));
  EXPECT_FALSE(plain.v2);
  EXPECT_TRUE(v2.v2);
  ASSERT_EQ(plain.tiles.size(), v2.tiles.size());
  for (std::size_t i = 0; i < plain.tiles.size(); ++i) {
    EXPECT_EQ(v2.tiles[i].line, plain.tiles[i].line + 1);
    EXPECT_EQ(v2.tiles[i].column, plain.tiles[i].column);
  }
  EXPECT_EQ(plain.tankSeq, "ES~sH");
  EXPECT_EQ(v2.tankSeq, "ES~sH");
}

TEST(LevelLayout, LongRowsPlaceTilesPastTheLastColumn) {
  const LevelLayout layout = LevelLayout::fromLevelFile(level(std::string(30, '.') + "~", "S"));
  ASSERT_EQ(layout.tiles.size(), 1u);
  EXPECT_EQ(layout.tiles[0].column, 30);
}

TEST(LevelLayout, ShortFilesAreNotValidAndReadNoFurther) {
  struct Case { Lines m; int rows; std::string says; };
  Lines twenty(20, "++++");
  // `rows` leaves the "v2" line out: a file with just that line has 0 rows, and a v2 file without
  // tanks still has 26.
  for (const Case& c : {Case{{}, 0, "only 0"}, Case{{"v2"}, 0, "only 0"}, Case{twenty, 20, "only 20"},
                        Case{level("+", ""), 26, "no tank"}, Case{level("+", "", true), 26, "no tank"}}) {
    const LevelLayout layout = LevelLayout::fromLevelFile(c.m);
    EXPECT_FALSE(layout.valid);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_TRUE(layout.tankSeq.empty());
    EXPECT_NE(layout.problem.find(c.says), std::string::npos) << layout.problem;
  }
  // The 20 rows that are there still read as rows; the last one is not a tank line.
  EXPECT_EQ(LevelLayout::fromLevelFile(twenty).tiles.size(), 80u);
}

TEST(LevelLayout, ATankLineMustSendAnEnemy) {
  struct Case { std::string tanks; bool valid; };
  // One enemy is enough, and "~" before or after it does no harm. "E" alone sends none, so in
  // "E~H" it is the H that counts. The 26 dots stand for a surplus map row where the tank line
  // belongs.
  for (const Case& c : {Case{"S", true}, Case{"E~H", true}, Case{"S~", true}, Case{"~~s", true}, Case{"xyz", false},
                        Case{"E", false}, Case{"~", false}, Case{"  ", false}, Case{std::string(26, '.'), false}}) {
    const LevelLayout layout = LevelLayout::fromLevelFile(level("+", c.tanks));
    EXPECT_EQ(layout.valid, c.valid) << c.tanks;
    if (!c.valid) {
      EXPECT_NE(layout.problem.find("sends no enemy"), std::string::npos) << layout.problem;
    }
  }
}

TEST(LevelLayout, MapResourcesReadExactly26By26) {
  Lines m(26, std::string(26, '.'));
  m[0] = "oQbw" + std::string(22, '.') + "oooo";  // past column 25: not read
  m[25][25] = 'w';
  m.push_back("oooooooooooooooooooooooooo");  // a 27th line: not read
  const LevelLayout layout = LevelLayout::fromMapResource(m);
  EXPECT_TRUE(layout.valid);
  // Map resources use letters of their own: o is brick, Q rock, b forest and w water.
  EXPECT_EQ(layout.tiles, (std::vector<TilePlacement>{{0, 0, TileKind::Brick},
                                                     {0, 1, TileKind::Rock},
                                                     {0, 2, TileKind::Forest},
                                                     {0, 3, TileKind::Water},
                                                     {25, 25, TileKind::Water}}));
  EXPECT_TRUE(layout.tankSeq.empty());

  m[7] = "ooo";
  const LevelLayout shortRow = LevelLayout::fromMapResource(m);
  EXPECT_FALSE(shortRow.valid);
  // The short row is read as far as it goes: its three bricks join the five tiles from before.
  EXPECT_EQ(shortRow.tiles.size(), 8u);
  m.resize(10);
  EXPECT_FALSE(LevelLayout::fromMapResource(m).valid);
}

}  // namespace
}  // namespace game
