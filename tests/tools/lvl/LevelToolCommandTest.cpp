// The level tool run as a program: files it cannot read are a clear fault, never an abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/app/RunProgram.h"

namespace {

using testing_support::runProgram;

// Starts the level tool as a child process and compares its exit code and printed output with what
// each case expects. Unreadable input gives 1 and wrong usage gives 2, and the refused encode must
// not create its output file. The fixture tests work in a scratch folder made and removed around
// each one; they cover the cap on messages, the size limit and an output that cannot be written.
TEST(LevelTool, NamesAFileItCannotReadAndFails) {
  const auto folder = std::filesystem::temp_directory_path() / "vx_lvl_tool_folder";
  std::filesystem::create_directories(folder);
  const std::string dir = folder.string();
  const std::string out = (folder.parent_path() / "vx_lvl_tool_out.lvl").string();
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  } cases[] = {
      {{"decode", dir}, 1, dir + ": it is a folder, not a file"},
      {{"check", dir}, 1, dir + ": it is a folder, not a file"},
      {{"encode", "--v1", dir, out}, 1, dir + ": it is a folder, not a file"},
      {{"decode", "/nonexistent/level.lvl"}, 1, "/nonexistent/level.lvl: no such file"},
      {{"decode"}, 2, "usage: varnox2d-lvl"},
  };
  for (const auto& c : cases) {
    const auto run = runProgram(VX_LVL_TOOL, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << ": " << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

class LevelToolFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("vx_lvl_tool_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path dir;
};

TEST_F(LevelToolFiles, CheckCapsItsMessagesPerFileAndRefusesHugeFiles) {
  {
    std::ofstream bad(path("bad.lvl"));
    // Each of the 26 x 26 = 676 characters is a problem of its own; 20 are printed, which leaves
    // the 656 expected below.
    for (int r = 0; r < 26; ++r) bad << std::string(26, 'x') << "\n";
    bad << "SSsC\n";
  }
  std::ofstream(path("huge.lvl")).close();
  std::filesystem::resize_file(path("huge.lvl"), std::uint64_t{3} << 30);  // sparse
  const auto run = runProgram(VX_LVL_TOOL, {"check", path("bad.lvl"), path("huge.lvl")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(path("bad.lvl") + ": and 656 more problems"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(path("huge.lvl") + ": it is 3221225472 bytes, more than the 65536 allowed"),
            std::string::npos)
      << run.output;
  // 20 problems, one summary and one line for the huge file make 22, so the cap must hold for this
  // to pass.
  EXPECT_LT(std::count(run.output.begin(), run.output.end(), '\n'), 30) << run.output;
}

// A full disk, as a file-size limit makes one: the good file already there stays whole.
TEST_F(LevelToolFiles, EncodeThatCannotWriteLeavesTheOldFileAndFails) {
  std::ofstream(path("plain.txt")) << std::string(26 * 27, '.') << "\nSSsC\n";
  std::ofstream(path("good.lvl")) << "the good level";
  const struct {
    // Ignoring XFSZ matters: by default that signal kills a process writing past the limit. The
    // ignored state survives exec, so the write fails with an error the tool can report.
    std::string shell;
    std::string out;
  } cases[] = {
      {"trap '' XFSZ; ulimit -f 0; exec \"$0\" encode --v1 \"$1\" \"$2\"", path("good.lvl")},
      {"exec \"$0\" encode --v1 \"$1\" \"$2\"", "/dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    // After -c and the script, sh takes the next argument as $0, so the tool is $0, the input $1
    // and the output $2.
    const auto run = runProgram("/bin/sh", {"-c", c.shell, VX_LVL_TOOL, path("plain.txt"), c.out});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.out + ": cannot be written"), std::string::npos) << run.output;
  }
  EXPECT_EQ(contents(path("good.lvl")), "the good level");
  const auto run = runProgram(VX_LVL_TOOL, {"encode", "--v2", path("plain.txt"), path("good.lvl")});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(contents(path("good.lvl")).substr(0, 5), "QVEN2");
  // Just plain.txt and good.lvl may remain: a temporary file left by any of the encodes would
  // raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2);
}

}  // namespace
