// The level tool run as a program: files it cannot read are a clear fault, never an abort.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/RunProgram.h"

namespace {

using testing_support::runProgram;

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
      {{"decode", dir}, 1, dir + ": is a folder, not a file"},
      {{"check", dir}, 1, dir + ": is a folder, not a file"},
      {{"encode", "--v1", dir, out}, 1, dir + ": is a folder, not a file"},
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

}  // namespace
