// The game run as a program with command lines it must refuse: each names its problem, prints
// the help text, exits with code 2 and writes nothing to the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/store/DataDirLock.h"
#include "tests/app/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::runProgram;

// Gives each test a fresh folder tree with a few unsuitable inputs in it. The fixture itself does
// not create data(), so finding that folder after a refused run means the program made it.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    root = fs::temp_directory_path() / ("vx_command_line_" + std::to_string(::getpid()));
    // An earlier process with the same id may have died before its TearDown, and its leftovers
    // would upset the checks for files that must not exist.
    fs::remove_all(root);
    fs::create_directories(root / "a_folder");
    std::ofstream(root / "bad_script.txt") << "1 key down Lefty\n";
    // For the cases where --data-dir names a file, or a folder inside one.
    std::ofstream(root / "a_file") << "not a folder\n";
  }
  void TearDown() override { fs::remove_all(root); }

  // The game with `args` and its own data folder (unless `args` name one), which must still not
  // exist afterwards.
  ProgramRun runRefused(std::vector<std::string> args) const {
    // Only a separate "--data-dir" argument is recognised; a case written as "--data-dir=..."
    // would get the option a second time and be refused for that instead.
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) args.insert(args.end(), {"--data-dir", data().string()});
    const auto run = runProgram(VX_GAME_BINARY, args);
    // A failure here does not stop the test, so the caller still gets the run and can check its
    // message too.
    EXPECT_FALSE(fs::exists(data())) << "a refused command line wrote " << data();
    return run;
  }
  fs::path data() const { return root / "data"; }
  std::string path(const char* name) const { return (root / name).string(); }

  fs::path root;
};

// `says` is the text right after the program's name and may be just the start of the message. The
// whole output is printed on failure, since the exit code alone would not tell which refusal took
// place.
void expectRefused(const ProgramRun& run, const std::string& says) {
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("varnox2d: " + says), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Usage: varnox2d"), std::string::npos) << "no help text:\n" << run.output;
}

// Each row holds the arguments and the message they must bring. Some mistakes appear both with and
// without --headless, so that both ways of starting are seen to refuse them. The order of checks
// matters as well: bad_script.txt given to --replay together with a level is refused for the
// combination, while alone it is refused as not being a replay file.
TEST_F(CommandLine, RefusedWithTheProblemAndTheHelpText) {
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--no-such-option"}, "unknown option '--no-such-option'"},
      {{"--headless", "--level", "3"}, "--level-set and --level must be given together"},
      {{"--level", "3"}, "--level-set and --level must be given together"},
      {{"--headless", "--level-set", "9", "--level", "1"}, "level set 9 does not exist"},
      {{"--headless", "--level-set", "1", "--level", "99"}, "level 99 of level set 1 does not exist"},
      {{"--level-set", "1", "--level", "99"}, "level 99 of level set 1 does not exist"},
      {{"--level-set", "0", "--level", "99"}, "level 99 of level set 0 does not exist"},
      {{"--headless", "--scene", "Nope"}, "unknown scene 'Nope'"},
      {{"--scene", "Nope"}, "unknown scene 'Nope'"},
      {{"--scene", "Map 3"}, "the scene 'Map 3' is a level: start it with --level-set 0 --level 3"},
      {{"--headless", "--scene", "Map 0 Loader4"}, "the scene 'Map 0 Loader4' is a level: start it with --level-set 1 --level N"},
      {{"--headless", "--level-set", "1", "--level", "1", "--input", path("a_folder")},
       "input script " + path("a_folder") + ": cannot read it (it is a folder, not a file)"},
      {{"--headless", "--level-set", "1", "--level", "1", "--input", path("missing.txt")},
       "input script " + path("missing.txt") + ": cannot read it (no such file)"},
      {{"--headless", "--level-set", "1", "--level", "1", "--input", path("bad_script.txt")},
       "input script " + path("bad_script.txt") + ": line 1: unknown key 'Lefty'"},
      {{"--level-set", "1", "--level", "1", "--input", "random"}, "--input applies only to headless level runs"},
      {{"--headless", "--input", "random"}, "--input applies only to headless level runs"},
      {{"--level-set", "1", "--level", "1", "--input", "autopilot"}, "--input applies only to headless level runs"},
      {{"--headless", "--replay", path("bad_script.txt"), "--level-set", "1", "--level", "2"},
       "--replay takes the level, players, seed and input from its file"},
      {{"--headless", "--replay", path("bad_script.txt")}, "replay " + path("bad_script.txt") + ": not a replay file"},
      {{"--headless", "--replay", path("missing.replay")}, "replay " + path("missing.replay") + ": cannot read it"},
      {{"--headless", "--record", path("r.replay")}, "--record applies only to level runs"},
      {{"--headless", "--level-set", "1", "--level", "1", "--record", path("no_folder/r.replay")},
       "--record " + path("no_folder/r.replay") + ": the folder " + path("no_folder") + " does not exist"},
      {{"--headless", "--repeat"}, "--repeat applies only to headless level runs"},
      {{"--headless", "--frames", "5", "--frames=6"}, "--frames is given more than once"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"--level-set", "1", "--level", "1", "--players", "1", "--players", "2"}, "--players is given more than once"},
      {{"--headless", "--window", "800x600"}, "--window sizes a window; it cannot be combined with --headless"},
      {{"--headless", "--fullscreen"}, "--fullscreen applies to a window; it cannot be combined with --headless"},
      {{"--headless", "--players", "2"}, "--players applies only to level runs"},
      {{"--scene", "Menu", "--players", "2"}, "--players applies only to level runs"},
      {{"--headless", "--data-dir", path("a_file")}, "--data-dir " + path("a_file") + " cannot be used: it is not a folder"},
      {{"--data-dir", path("a_file/data")}, "--data-dir " + path("a_file/data") + " cannot be used: " + path("a_file") + " is not a folder"},
  };
  // The rows share one root that is not cleaned between them. If one run does write data(), the
  // rows after it fail the same check, so look at the first failure.
  for (const auto& c : cases) {
    // The checks sit in shared helpers, so without this a failure would not show which row it
    // belongs to.
    SCOPED_TRACE(c.says);
    expectRefused(runRefused(c.args), c.says);
  }
}

// Points VX_ASSET_DIR at an empty folder while the program runs. The variable belongs to the whole
// test process, so it is put back before the result is checked, and later tests see the old value.
TEST_F(CommandLine, MissingContentIsRefusedBeforeAnythingIsWritten) {
  fs::create_directories(root / "no_assets");
  const char* before = std::getenv("VX_ASSET_DIR");
  // Copied because setenv may invalidate the pointer from getenv; afterwards `before` is only
  // tested for null, which tells an unset variable from an empty one.
  const std::string kept = before ? before : "";
  ::setenv("VX_ASSET_DIR", path("no_assets").c_str(), 1);
  const auto run = runRefused({"--headless", "--level-set", "1", "--level", "1"});
  if (before) ::setenv("VX_ASSET_DIR", kept.c_str(), 1);
  else ::unsetenv("VX_ASSET_DIR");
  expectRefused(run, "scene values values/battle.json are missing");
}

TEST_F(CommandLine, ALevelWhoseTankLineSendsNoEnemyIsRefused) {
  // The shipped content (less its music) with a map row where level 1's tank line should be.
  const fs::path assets = root / "assets";
  fs::create_directories(assets);
  // Works on a copy so that the shipped content stays untouched. The entry's name is repeated in
  // the target because copying a folder puts its contents, not the folder itself, into the path
  // given.
  for (const auto& entry : fs::directory_iterator(VX_TEST_ASSET_DIR))
    if (entry.path().filename() != "music") fs::copy(entry.path(), assets / entry.path().filename(), fs::copy_options::recursive);
  std::string level;
  // 27 lines of 26 dots: the file exists and is full of text, so the refusal has to come from what
  // it says, not from its being missing or empty.
  for (int row = 0; row < 27; ++row) level += std::string(26, '.') + "\n";
  std::ofstream(assets / "lvl" / "new1", std::ios::trunc) << level;

  const char* before = std::getenv("VX_ASSET_DIR");
  const std::string kept = before ? before : "";
  ::setenv("VX_ASSET_DIR", assets.c_str(), 1);
  // Both ways of starting run before the variable is put back, since each needs the altered
  // content.
  const auto headless = runRefused({"--headless", "--level-set", "1", "--level", "1"});
  const auto window = runRefused({"--level-set", "1", "--level", "1"});
  if (before) ::setenv("VX_ASSET_DIR", kept.c_str(), 1);
  else ::unsetenv("VX_ASSET_DIR");
  expectRefused(headless, "level 1 of level set 1 has no usable level file (lvl/new1)");
  expectRefused(window, "level 1 of level set 1 has no usable level file (lvl/new1)");
}

// The counterpart of the refusals: an accepted run does create its store under data(), which gives
// the check in runRefused its meaning. It calls runProgram directly because runRefused would fail
// on that folder.
TEST_F(CommandLine, AnAcceptedRunKeepsItsStoreInTheDataFolder) {
  const auto run = runProgram(VX_GAME_BINARY, {"--headless", "--frames", "1", "--data-dir", data().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(data() / "store.sqlite"));
}

// The test process plays the first copy by holding the folder's lock while the program runs as the
// second. Being second is no error: the exit code is 0, a message says where progress goes, and no
// store file appears.
TEST_F(CommandLine, ASecondCopyOnTheSameDataFolderKeepsItsProgressInMemory) {
  // Must live until the run is over; it goes out of scope at the end of the test body, before
  // TearDown removes the folder.
  vx::DataDirLock firstCopy;
  std::string why;
  // ASSERT rather than EXPECT: without the lock the program would be the only copy and the checks
  // below would mean nothing.
  ASSERT_TRUE(firstCopy.acquire(data(), why)) << why;
  const auto run = runProgram(VX_GAME_BINARY, {"--headless", "--frames", "1", "--data-dir", data().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("another copy of the game is using " + data().string() +
                            "; this copy keeps its progress in memory only"),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(data() / "store.sqlite"));
}

}  // namespace
