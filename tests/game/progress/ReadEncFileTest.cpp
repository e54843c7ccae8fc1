/*
 * Follows a file name through to its lines: name to asset, size check, unscrambling where a
 * signature asks for it, then splitting. Failures come back as an empty list with a message in the
 * log, so the tests check both. Assets are set as text, written to a temporary directory or taken
 * from the shipped set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "game/levels/LevelCipher.h"
#include "game/progress/GlobalQV.h"
#include "tests/engine/store/TestSupport.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

class ReadEncFile : public testing::Test {
 protected:
  vx::Assets assets;
  vx::test::LogCapture log;
};

TEST_F(ReadEncFile, ResolvesLevelNamesUnderLvl) {
  assets.setText("lvl/calc", "calc\n");
  // Two assets with different content show which one a name resolved to.
  assets.setText("lvl/x/calc", "x calc\n");
  for (const char* name : {"calc.enclvl", "calc.txt", "calc", "x/calc.enclvl"})
    EXPECT_EQ(GlobalQV::ReadEncFile(assets, name, true), (Lines{"calc"})) << name;
  EXPECT_EQ(GlobalQV::ReadEncFile(assets, "x/calc", true), (Lines{"x calc"}));
  // Without the level flag the name is not looked up under lvl/, where the only "calc" lies.
  EXPECT_TRUE(GlobalQV::ReadEncFile(assets, "calc", false).empty());
}

TEST_F(ReadEncFile, UnscramblesBothSignatures) {
  // Carriage returns and the empty line are dropped in all three forms, leaving two lines.
  const std::string text = "a\r\n\r\nb\n";
  assets.setText("one", LevelCipher::encode(text, LevelFileKind::ScrambledV1));
  assets.setText("two", LevelCipher::encode(text, LevelFileKind::ScrambledV2));
  assets.setText("plain", text);
  for (const char* name : {"one.txt", "two.txt", "plain.txt"})
    EXPECT_EQ(GlobalQV::ReadEncFile(assets, name, false), (Lines{"a", "b"})) << name;
}

TEST_F(ReadEncFile, MissingOrEmptyAssetsGiveNoLines) {
  // The asset exists but has no bytes, which is logged differently from one that cannot be found.
  assets.setText("lvl/empty", "");
  EXPECT_TRUE(GlobalQV::ReadEncFile(assets, "nothing-here.enclvl", true).empty());
  EXPECT_TRUE(log.saw("asset==null"));
  EXPECT_TRUE(GlobalQV::ReadEncFile(assets, "empty", true).empty());
  EXPECT_TRUE(log.saw("asset.bytes==null"));
}

// Files on disk past their limit are not read at all; a sparse file makes a huge one cheaply.
TEST_F(ReadEncFile, FilesLargerThanTheirLimitGiveNoLines) {
  // Declared before the files are made and alive until the test ends, since the assets read from
  // it.
  vx::test::TempDir dir;
  std::filesystem::create_directories(dir / "lvl");
  const struct {
    const char* file;
    const char* name;
    bool isLevel;
    std::uint64_t size;
    bool read;
  } cases[] = {
      {"lvl/at-limit.txt", "at-limit", true, GlobalQV::kMaxLevelFileBytes, true},
      {"lvl/over.txt", "over", true, GlobalQV::kMaxLevelFileBytes + 1, false},
      {"lvl/huge.txt", "huge", true, std::uint64_t{3} << 30, false},
      {"conf1.txt", "conf1.txt", false, GlobalQV::kMaxConfigFileBytes + 1, false},
  };
  for (const auto& c : cases) {
    const auto path = dir / c.file;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // resize lengthens the file with zero bytes.
    std::ofstream(path) << "x=1\n";
    std::filesystem::resize_file(path, c.size);
  }
  assets.setRoot(dir.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(GlobalQV::ReadEncFile(assets, c.name, c.isLevel).empty(), !c.read);
  }
  EXPECT_TRUE(log.saw("more than the 65536 allowed"));
  // Bounds the messages, so that a refused file's content cannot end up in the log.
  for (const auto& line : log.lines) EXPECT_LT(line.size(), 1024u);
}

TEST_F(ReadEncFile, ReadsTheShippedLevelsAndConfiguration) {
  assets.setRoot(VX_TEST_ASSET_DIR);
  const Lines calc = GlobalQV::ReadEncFile(assets, "calc.enclvl", true);
  ASSERT_EQ(calc.size(), 27u);  // 26 rows and the tank sequence
  EXPECT_EQ(calc[0].size(), 26u);
  EXPECT_EQ(GlobalQV::ReadEncFile(assets, "new2-bsw", true).size(), 27u);
  // The header stays in the result as the first line; removing it is left to whoever builds the
  // map.
  EXPECT_EQ(GlobalQV::ReadEncFile(assets, "heart-break.enclvl", true).front(), "v2");
  EXPECT_FALSE(GlobalQV::ReadEncFile(assets, "conf1.txt", false).empty());
}

}  // namespace
}  // namespace game
