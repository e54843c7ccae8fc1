#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "game/levels/LevelCipher.h"
#include "game/progress/GlobalQV.h"
#include "tests/engine/store/TestSupport.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

class ReadEncFile : public testing::Test {
 protected:
  void TearDown() override { vx::assets().clearOverrides(); }
  vx::test::LogCapture log;
};

TEST_F(ReadEncFile, ResolvesLevelNamesUnderLvl) {
  vx::assets().setText("lvl/calc", "calc\n");
  vx::assets().setText("lvl/x/calc", "x calc\n");
  for (const char* name : {"calc.enclvl", "calc.txt", "calc", "x/calc.enclvl"})
    EXPECT_EQ(GlobalQV::ReadEncFile(name, true), (Lines{"calc"})) << name;
  EXPECT_EQ(GlobalQV::ReadEncFile("x/calc", true), (Lines{"x calc"}));
  EXPECT_TRUE(GlobalQV::ReadEncFile("calc", false).empty());
}

TEST_F(ReadEncFile, UnscramblesBothSignatures) {
  const std::string text = "a\r\n\r\nb\n";
  vx::assets().setText("one", LevelCipher::encode(text, LevelFileKind::ScrambledV1));
  vx::assets().setText("two", LevelCipher::encode(text, LevelFileKind::ScrambledV2));
  vx::assets().setText("plain", text);
  for (const char* name : {"one.txt", "two.txt", "plain.txt"})
    EXPECT_EQ(GlobalQV::ReadEncFile(name, false), (Lines{"a", "b"})) << name;
}

TEST_F(ReadEncFile, MissingOrEmptyAssetsGiveNoLines) {
  vx::assets().setText("lvl/empty", "");
  EXPECT_TRUE(GlobalQV::ReadEncFile("nothing-here.enclvl", true).empty());
  EXPECT_TRUE(log.saw("asset==null"));
  EXPECT_TRUE(GlobalQV::ReadEncFile("empty", true).empty());
  EXPECT_TRUE(log.saw("asset.bytes==null"));
}

TEST_F(ReadEncFile, ReadsTheShippedLevelsAndConfiguration) {
  vx::assets().setRoot(VX_TEST_ASSET_DIR);
  const Lines calc = GlobalQV::ReadEncFile("calc.enclvl", true);
  ASSERT_EQ(calc.size(), 27u);  // 26 rows and the tank sequence
  EXPECT_EQ(calc[0].size(), 26u);
  EXPECT_EQ(GlobalQV::ReadEncFile("new2-bsw", true).size(), 27u);
  EXPECT_EQ(GlobalQV::ReadEncFile("heart-break.enclvl", true).front(), "v2");
  EXPECT_FALSE(GlobalQV::ReadEncFile("conf1.txt", false).empty());
  vx::assets().setRoot({});
}

}  // namespace
}  // namespace game
