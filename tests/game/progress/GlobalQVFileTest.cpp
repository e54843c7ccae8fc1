/*
 * Checks the helpers that recognise a file by its leading bytes and turn a file name into an asset
 * name. They are plain functions of their arguments, so tables of cases suffice, with no fixture
 * or assets.
 */
#include <gtest/gtest.h>

#include "game/progress/GlobalQV.h"

namespace game {
namespace {

TEST(GlobalQV, CmpbytesComparesBytePrefixes) {
  struct Case { std::string s1, bb; int sign; };
  // Only the length of s1 is compared, so extra bytes in bb do not count and an empty s1 matches
  // anything. A bb that runs out early gives -1.
  for (const Case& c : {Case{"QVENC", "QVENC", 0}, Case{"QVENC", "QVENCabc", 0}, Case{"", "x", 0},
                        Case{"QVENC", "QVEN", -1}, Case{"QVENC", "", -1}, Case{"QVENC", "QVEN2", 1},
                        Case{"QVEN2", "QVENC", -1}, Case{"\xFF", "\x01", 1}}) {
    // Only the sign is compared, as the size of the result is not fixed. The 0xFF case needs
    // unsigned bytes: as signed ones, -1 would sort below 1.
    const int r = GlobalQV::cmpbytes(c.s1, c.bb);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.s1 << " / " << c.bb;
  }
}

TEST(GlobalQV, FilenameHasExtension) {
  EXPECT_TRUE(GlobalQV::FilenameHasExtension("calc.enclvl", ".enclvl"));
  EXPECT_TRUE(GlobalQV::FilenameHasExtension(".txt", ".txt"));
  EXPECT_FALSE(GlobalQV::FilenameHasExtension("calc.enclvl.bak", ".enclvl"));
  // The name is shorter than the extension, so a comparison of endings has to check lengths first.
  EXPECT_FALSE(GlobalQV::FilenameHasExtension("txt", ".txt"));
}

TEST(GlobalQV, ResolvesFileNamesToAssetNames) {
  struct Case { std::string file; bool level; std::string asset; };
  // A known ending takes the directory away with it: "x/calc.enclvl" becomes "lvl/calc", while
  // "x/calc" keeps its directory and becomes "lvl/x/calc".
  for (const Case& c : {Case{"calc.enclvl", true, "lvl/calc"}, Case{"calc.txt", true, "lvl/calc"},
                        Case{"calc", true, "lvl/calc"}, Case{"x/calc.enclvl", true, "lvl/calc"},
                        Case{"x/calc", true, "lvl/x/calc"}, Case{"conf1.txt", false, "conf1"},
                        Case{"new2-bsw", true, "lvl/new2-bsw"}})
    EXPECT_EQ(GlobalQV::EncFileAssetName(c.file, c.level), c.asset) << c.file;
}

}  // namespace
}  // namespace game
