#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/store/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vx::test::LogCapture;
using vx::test::ScopedEnv;
using vx::test::TempDir;

void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

class AssetFolder : public ::testing::Test {
 protected:
  AssetFolder() {
    write(root / "lvl" / "calc.enclvl", "calc level");
    write(root / "lvl" / "x" / "calc.txt", "nested calc");
    write(root / "lvl" / "dup.b", "b");
    write(root / "lvl" / "dup.a", "a");
    write(root / "lvl" / ".hidden", "hidden");
    write(root / "conf1.txt", "level_set0_count=20");
    write(root / "BuildDate", "2024-05-01 12:00");
    write(root / "Maps" / "map20.txt", std::string("map bytes\r\n\0end", 15));
    write(root / "values" / "bot_1.json", R"({"hp": 2, "speed": 1.5})");
    write(root / "values" / "broken.json", R"({"hp": )");
    write(dir / "secret.txt", "outside");
    assets.setRoot(root);
  }
  TempDir dir;
  fs::path root = dir / "assets";
  vx::Assets assets;
  LogCapture log;
};

TEST_F(AssetFolder, FindsByExactNameOrByStem) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"lvl/calc", "calc level"},
      {"lvl/calc.enclvl", "calc level"},  // the exact file
      {"lvl/x/calc", "nested calc"},
      {"lvl/dup", "a"},  // sorted: dup.a before dup.b
      {"conf1", "level_set0_count=20"},
      {"BuildDate", "2024-05-01 12:00"},
      {"Maps/map20", std::string("map bytes\r\n\0end", 15)},  // raw bytes
      {"values/bot_1", R"({"hp": 2, "speed": 1.5})"},
      {"lvl/missing", std::nullopt},
      {"nofolder/calc", std::nullopt},
      {"lvl/x", std::nullopt},  // a folder is not an asset
  };
  for (const auto& c : cases) EXPECT_EQ(assets.text(c.name), c.bytes) << c.name;
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AssetFolder, RefusesNamesThatLeaveTheFolder) {
  const std::string names[] = {"../secret", "lvl/../../secret", "/etc/passwd", "lvl\\calc",
                               std::string("lvl/calc\0x", 10), "", "lvl//calc", "./conf1", "lvl/"};
  for (const auto& name : names) {
    log.lines.clear();
    EXPECT_EQ(assets.text(name), std::nullopt) << name;
    EXPECT_EQ(log.lines.size(), 1u) << name;
    assets.setText(name, "sneaky");
    EXPECT_FALSE(vx::Assets::isSafeName(name)) << name;
  }
  EXPECT_EQ(assets.list(".."), std::vector<std::string>{});
  EXPECT_EQ(assets.json("../secret"), std::nullopt);
}

TEST_F(AssetFolder, OverridesWinUntilCleared) {
  assets.setText("conf1", "level_set0_count=3");
  assets.setText("lvl/only_in_memory", "m");
  EXPECT_EQ(assets.text("conf1"), "level_set0_count=3");
  EXPECT_EQ(assets.text("lvl/only_in_memory"), "m");
  assets.clearOverrides();
  EXPECT_EQ(assets.text("conf1"), "level_set0_count=20");
  EXPECT_EQ(assets.text("lvl/only_in_memory"), std::nullopt);
}

TEST_F(AssetFolder, ReadsJsonTablesAndReportsBrokenOnes) {
  const auto table = assets.json("values/bot_1");
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ((*table)["hp"], 2);
  EXPECT_TRUE(log.lines.empty());

  EXPECT_EQ(assets.json("values/broken"), std::nullopt);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("broken.json"), std::string::npos) << log.lines[0];

  log.lines.clear();
  EXPECT_EQ(assets.json("values/missing"), std::nullopt);
  EXPECT_TRUE(log.lines.empty());  // a miss is the caller's to report

  assets.setText("values/bot_2.json", R"({"hp": 4})");
  EXPECT_EQ(assets.values("values/bot_2").integer("hp", 0), 4);
}

// Found by the scene-value fuzz target: a number too large for a double is not a parse error
// to the JSON reader, and went past the catch to end the game.
TEST_F(AssetFolder, ATableWithANumberTooLargeIsReportedLikeABrokenOne) {
  assets.setText("values/huge.json", R"({"hp": 1e999})");
  EXPECT_EQ(assets.json("values/huge"), std::nullopt);
  EXPECT_EQ(assets.values("values/huge").integer("hp", 3), 3);
  EXPECT_FALSE(log.lines.empty());
}

TEST_F(AssetFolder, ListsNamesOfAFolderSorted) {
  EXPECT_EQ(assets.list("lvl"), (std::vector<std::string>{"calc", "dup"}));
  EXPECT_EQ(assets.list(""), (std::vector<std::string>{"BuildDate", "conf1"}));
  EXPECT_EQ(assets.list("nowhere"), std::vector<std::string>{});
}

// Where locate looks, in order, for a program installed in <dir>/bin.
class Locate : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path exe = dir / "bin" / "varnox2d";
  fs::path byEnv = dir / "env-assets";
  fs::path besideExe = dir / "bin" / "assets";
  fs::path shared = dir / "share" / "varnox2d" / "assets";
  fs::path chosen = dir / "chosen";
  LogCapture log;
};

TEST_F(Locate, TakesTheFirstFolderThatExists) {
  struct Case {
    bool setRoot, env, beside, share;
    fs::path expected;
  };
  const Case cases[] = {
      {true, true, true, true, chosen},
      {false, true, true, true, byEnv},
      {false, false, true, true, besideExe},
      {false, false, false, true, shared},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    for (const auto& [wanted, folder] : {std::pair{c.env, byEnv}, {c.beside, besideExe}, {c.share, shared}})
      if (wanted) fs::create_directories(folder);
    ScopedEnv env("VX_ASSET_DIR", c.env ? byEnv.c_str() : nullptr);
    vx::Assets a;
    if (c.setRoot) a.setRoot(chosen);  // taken as given, even before it exists
    EXPECT_TRUE(a.locate(exe));
    EXPECT_EQ(a.root(), c.expected);
  }
}

TEST_F(Locate, SkipsAMissingEnvFolder) {
  ScopedEnv env("VX_ASSET_DIR", (dir / "nope").c_str());
  fs::create_directories(shared);
  vx::Assets a;
  EXPECT_TRUE(a.locate(exe));
  EXPECT_EQ(a.root(), shared);
  EXPECT_FALSE(log.lines.empty());  // the bad VX_ASSET_DIR is reported
}

// No folder of the machine the game was built on is remembered: without one of the places
// above there are no assets, even where the sources are still at hand.
TEST_F(Locate, FindsNothingWhenNoPlaceHasAssets) {
  ScopedEnv env("VX_ASSET_DIR", nullptr);
  vx::Assets a;
  EXPECT_FALSE(a.locate(exe));
  EXPECT_TRUE(a.root().empty());
}

// A program reached through a link looks beside the file the link points at.
TEST_F(Locate, FollowsALinkToTheProgram) {
  ScopedEnv env("VX_ASSET_DIR", nullptr);
  fs::create_directories(besideExe);
  { std::ofstream(exe.string()) << "#!"; }
  const fs::path link = dir / "elsewhere" / "varnox2d";
  fs::create_directories(link.parent_path());
  fs::create_symlink(exe, link);
  vx::Assets a;
  EXPECT_TRUE(a.locate(link));
  EXPECT_EQ(a.root(), fs::weakly_canonical(besideExe));
}

}  // namespace
