// The way in, as a player takes it: the program started with no level, driven by scripted keys
// or a scripted gamepad from the main menu into a level, and out again with Back twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/store/Store.h"
#include "tests/app/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runProgram;

class MenuPath : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("vx_menu_path_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs the game headless on `script` (one "<frame> <press>" pair a line, released a frame
  // later) for `frames` frames; returns its output.
  testing_support::ProgramRun run(const std::vector<std::pair<int, std::string>>& presses, int frames,
                                  std::vector<std::string> extra = {}) {
    std::ofstream script(root / "script.txt");
    script << "1 joy 1 connect \"Pad\"\n";
    for (const auto& [frame, what] : presses) {
      if (what.rfind("pad ", 0) == 0) {
        script << frame << " joy 1 button " << what.substr(4) << " down\n" << frame + 1 << " joy 1 button " << what.substr(4) << " up\n";
      } else {
        script << frame << " key down " << what << "\n" << frame + 1 << " key up " << what << "\n";
      }
    }
    script.close();
    std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--input", (root / "script.txt").string(),
                                  "--data-dir", (root / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runProgram(VX_GAME_BINARY, args);
  }
  int stored(const std::string& key) {
    vx::Store s;
    EXPECT_TRUE(s.openFile(root / "data" / "store.sqlite"));
    return s.getInt(key, -99);
  }

  fs::path root;
};

TEST_F(MenuPath, KeysGoFromTheMenuThroughTheLevelSetIntoALockedLevelThatRefusesAndThenLevelOne) {
  const auto r = run({{5, "Enter"},                   // 1 PLAYER -> LevelSetPick
                      {10, "Down"}, {14, "Enter"},    // level set 1 -> LevelPick
                      {20, "Right"}, {24, "Right"}, {28, "Enter"},  // level 3: locked
                      {34, "Left"}, {38, "Left"}, {42, "Enter"}},   // level 1
                     90);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("{\"scene\":\"Map 0 Loader4\",\"frames\":90"), std::string::npos) << r.output;
  EXPECT_EQ(stored("level_set_current"), 1);
  EXPECT_EQ(stored("level picked"), 1);
}

TEST_F(MenuPath, AGamepadAloneGoesTheSameWay) {
  // 12 d-pad down, 0 A: the standard layout.
  const auto r = run({{5, "pad 0"}, {10, "pad 12"}, {14, "pad 0"}, {20, "pad 0"}}, 60);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("{\"scene\":\"Map 0 Loader4\""), std::string::npos) << r.output;
  EXPECT_EQ(stored("level_set_current"), 1);
}

TEST_F(MenuPath, BackTwiceFromTheMenuEndsTheProgramWithCodeZero) {
  const auto r = run({{5, "Escape"}, {15, "Escape"}}, 3000);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("{\"scene\":\"Menu\",\"frames\":15"), std::string::npos) << r.output;
}

TEST_F(MenuPath, OnATvTheGameOpensOnTheTvMenuAndBackTwiceQuitsThere) {
  const auto r = run({{5, "pad 8"}, {15, "pad 8"}}, 3000, {"--tv"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("{\"scene\":\"MenuTV\",\"frames\":15"), std::string::npos) << r.output;
}

}  // namespace
