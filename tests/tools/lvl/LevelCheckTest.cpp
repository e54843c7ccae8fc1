/*
 * Tests the level checker, which takes a file's bytes and returns a list of problems with line,
 * column and message. Most cases start from an open 26 by 26 map, change a few cells or the tank
 * line, and compare the problems that come back. An empty list means the level is accepted. Lines
 * and columns count from 1 while the row arrays count from 0, so expected positions are one higher
 * than the indices, and a leading "v2" line moves lines down by one more.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelCipher.h"
#include "tools/lvl/LevelCheck.h"

namespace lvl {
namespace {

using game::LevelCipher;
using game::LevelFileKind;

using Rows = std::vector<std::string>;

Rows emptyRows() { return Rows(26, std::string(26, '.')); }

std::string levelText(const Rows& rows, const std::string& tanks = "SSsC", bool v2 = false) {
  std::string text = v2 ? "v2\n" : "";
  for (const auto& row : rows) text += row + "\r\n";
  return text + tanks + "\n";
}

std::vector<LevelProblem> check(const std::string& bytes,
                                LevelCheck::Format format = LevelCheck::Format::LevelFile) {
  return LevelCheck::check(bytes, format);
}

TEST(LevelCheck, AcceptsAnOpenLevelInEveryEncoding) {
  const std::string plain = levelText(emptyRows());
  EXPECT_TRUE(check(plain).empty());
  EXPECT_TRUE(check(levelText(emptyRows(), "E~SsH", true)).empty());
  // Encoded bytes go in without any hint of their kind, so the checker has to recognise the
  // encoding itself.
  EXPECT_TRUE(check(LevelCipher::encode(plain, LevelFileKind::ScrambledV1)).empty());
  EXPECT_TRUE(check(LevelCipher::encode(plain, LevelFileKind::ScrambledV2)).empty());
}

TEST(LevelCheck, ReportsStructureWithLineAndColumn) {
  Rows rows = emptyRows();
  rows[2][4] = 'x';
  rows[5].pop_back();
  const auto problems = check(levelText(rows));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_EQ(problems[0].column, 5);
  EXPECT_EQ(problems[1].line, 6);
  EXPECT_EQ(problems[1].column, 26);
}

TEST(LevelCheck, ShortOrEmptyFiles) {
  struct Case { std::string bytes; int line; std::string says; };
  const Rows twenty(20, std::string(26, '.'));
  std::string rowsOnly;
  for (const auto& row : emptyRows()) rowsOnly += row + "\n";
  for (const Case& c : {Case{"", 1, "no lines"}, Case{"QVENC", 1, "no lines"},
                        Case{levelText(twenty), 21, "only 21 map rows"},  // the tank line reads as a row
                        Case{rowsOnly, 26, "no tank sequence"}}) {
    const auto problems = check(c.bytes);
    ASSERT_FALSE(problems.empty()) << c.says;
    // Other problems may come before it, so the one looked for is taken from the end of the list.
    EXPECT_EQ(problems.back().line, c.line) << c.says;
    EXPECT_NE(problems.back().message.find(c.says), std::string::npos) << problems.back().message;
  }
}

TEST(LevelCheck, ReservedCellsDependOnTheV2Line) {
  Rows rows = emptyRows();
  rows[25][12] = '+';  // under the base in a v2 file, the base itself otherwise
  EXPECT_EQ(check(levelText(rows)).size(), 1u);
  EXPECT_TRUE(check(levelText(rows, "S", true)).empty());
  rows[25][12] = '.';
  rows[22][13] = '#';  // the wall above the base in a v2 file, open otherwise
  EXPECT_TRUE(check(levelText(rows)).empty());
  const auto problems = check(levelText(rows, "S", true));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 24);  // the "v2" line comes first
  EXPECT_EQ(problems[0].column, 14);
}

TEST(LevelCheck, EveryEnemySpawnPointNeedsAWayToTheBase) {
  struct Case { char wall; std::size_t unreachable; };
  // A full row of one tile cuts the map in two. '#' and '~' stop a tank, which gives one problem
  // for each of the five spawn points, while '+' and '*' do not block the way.
  for (const Case& c : {Case{'#', 5}, Case{'~', 5}, Case{'+', 0}, Case{'*', 0}}) {
    Rows rows = emptyRows();
    rows[10] = std::string(26, c.wall);
    EXPECT_EQ(check(levelText(rows)).size(), c.unreachable) << c.wall;
  }
  // A one-cell gap is too narrow for a tank; two cells let it through.
  Rows rows = emptyRows();
  rows[10] = std::string(26, '#');
  rows[10][3] = '.';
  EXPECT_EQ(check(levelText(rows)).size(), 5u);
  rows[10][4] = '.';
  EXPECT_TRUE(check(levelText(rows)).empty());
}

TEST(LevelCheck, TankSequence) {
  struct Case { std::string tanks; std::vector<int> columns; };
  // Columns point at the character that is wrong: the x in "SxS" is at 2, and the ~ at the end of
  // "S~" is also at 2. An E with no ~ after it is reported at the E itself.
  for (const Case& c : {Case{"E~SsCH", {}}, Case{"SxS", {2}}, Case{"S~", {2}}, Case{"~~S", {1}},
                        Case{"SE", {2}}, Case{"E", {1}}}) {
    std::vector<int> columns;
    for (const auto& p : check(levelText(emptyRows(), c.tanks))) columns.push_back(p.column);
    EXPECT_EQ(columns, c.columns) << c.tanks;
  }
}

TEST(LevelCheck, ATankLineThatSendsNoEnemyIsNamedAsRefused) {
  struct Case { std::string tanks; bool mapRow; };
  // The last case is as long as a map row and made of map tiles, so its message must also mention
  // a map row; the other two must not.
  for (const Case& c : {Case{"xyz", false}, Case{"E~", false}, Case{std::string(26, '.'), true}}) {
    // Without this flag a missing message would pass unnoticed, since the checks inside the loop
    // would never run.
    bool named = false;
    for (const auto& p : check(levelText(emptyRows(), c.tanks)))
      if (p.message.find("sends no tank, so the game refuses the level") != std::string::npos) {
        named = true;
        EXPECT_EQ(p.line, 27);
        EXPECT_EQ(p.message.find("map row") != std::string::npos, c.mapRow) << p.message;
      }
    EXPECT_TRUE(named) << c.tanks;
  }
}

TEST(LevelCheck, MapResourcesUseTheirOwnTilesAndHaveNoTankLine) {
  Rows rows = emptyRows();
  rows[8] = std::string(26, 'o');
  // Only the b lets a tank through. The two w cells beside it do not widen the gap, so all five
  // spawn points are cut off. Turning cell 3 into b makes the gap two cells wide and clears the
  // problems.
  rows[9] = "QQQQbwwQQQQQQQQQQQQQQQQQQQ";  // a forest gap one cell wide
  std::string text;
  for (const auto& row : rows) text += row + "\n";
  const auto problems = check(text, LevelCheck::Format::MapResource);
  EXPECT_EQ(problems.size(), 5u);
  rows[9][3] = 'b';
  text.clear();
  for (const auto& row : rows) text += row + "\n";
  EXPECT_TRUE(check(text, LevelCheck::Format::MapResource).empty());
  // This format ends with the map, so a tank line is one line too many.
  EXPECT_EQ(check(text + "SS\n", LevelCheck::Format::MapResource).size(), 1u);
  EXPECT_EQ(LevelCheck::formatFor("assets/Maps/map20"), LevelCheck::Format::MapResource);
  EXPECT_EQ(LevelCheck::formatFor("assets/lvl/calc.enclvl"), LevelCheck::Format::LevelFile);
}

// A file of nothing but wrong characters: the first problems in full, then how many more.
TEST(LevelCheck, ProblemsAreCappedPerFile) {
  // All 676 cells are wrong. The first 20 are listed and one summary entry follows, which makes
  // 21.
  const auto problems = check(levelText(Rows(26, std::string(26, 'x'))));
  ASSERT_EQ(problems.size(), LevelCheck::kMaxProblems + 1);
  EXPECT_EQ(problems[LevelCheck::kMaxProblems - 1].line, 1);
  EXPECT_EQ(problems.back().line, 0);
  EXPECT_EQ(problems.back().message, "and " + std::to_string(26 * 26 - 20) + " more problems");
  EXPECT_EQ(check(levelText(emptyRows())).size(), 0u);
}

}  // namespace
}  // namespace lvl
