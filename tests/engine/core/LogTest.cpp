/*
 * Drives the process-wide logger and the summary counter, then checks the lines that come out. The
 * first two tests read them from a LogCapture, whose lines vector holds the output in order. The
 * last sends output to a real file in a temporary folder and looks at the files left behind. File
 * limit and quiet flag are set through free functions, so that test must put both back for those
 * after it.
 */
#include "engine/core/Log.h"
#include "engine/core/LogSummary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/store/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(Log, ARepeatedLineIsShownAFewTimesThenAtPowersOfTenWithItsCount) {
  vx::test::LogCapture log;
  for (int i = 0; i < 54'000; ++i) {
    vx::log::warn("input: joystick 2 is not connected; event dropped");
    // Runs at i = 0, 1000, ..., 53000, so 54 times. The repeats are counted per text: this line
    // mixed in must not restart the joystick line's count.
    if (i % 1000 == 0) vx::log::error("store: saving failed (read-only)");
  }
  vx::log::warn("a line of its own");
  const std::vector<std::string> expected = {
      "input: joystick 2 is not connected; event dropped (10 times)",
      "input: joystick 2 is not connected; event dropped (100 times)",
      "input: joystick 2 is not connected; event dropped (1000 times)",
      "input: joystick 2 is not connected; event dropped (10000 times)",
  };
  std::vector<std::string> counted;
  int pad = 0, store = 0;
  for (const auto& line : log.lines) {
    // The store line has a bracket of its own in "(read-only)", so the bracket alone does not mark
    // a counted line.
    if (line.find("(") != std::string::npos && line.find("joystick") != std::string::npos) counted.push_back(line);
    else if (line.find("joystick") != std::string::npos) ++pad;
    else if (line.find("store") != std::string::npos) ++store;
  }
  EXPECT_EQ(pad, vx::log::kRepeatsShown);
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(store, vx::log::kRepeatsShown + 1);  // 54 saves: 5, then the 10th
  EXPECT_EQ(log.lines.back(), "a line of its own");
  // 5 plain and 4 counted joystick lines, 5 + 1 store lines and the last one make 16.
  EXPECT_LT(log.lines.size(), 20u);
}

TEST(LogSummary, CountsAreSummedUpInOneLineAtMostEveryInterval) {
  vx::test::LogCapture log;
  vx::log::Summary summary("pad: refused", "message(s)", {"text", "too long"}, 5);
  summary.flush(0);  // nothing counted: no line
  // Every fourth i goes to reason 1: 250 "too long" and 750 "text".
  for (int i = 0; i < 1000; ++i) summary.count(i % 4 ? 0 : 1);
  summary.flush(1);
  for (int i = 0; i < 1000; ++i) {
    summary.count(0);
    summary.flush(1 + i * 0.001);  // within the interval: held back
  }
  // 5.5 s after the flush at 1, past the interval of 5, so the 1000 held back come out together.
  summary.flush(6.5);
  summary.flush(20);  // nothing new since: no line
  const std::vector<std::string> expected = {"pad: refused 1000 message(s) (text 750, too long 250)",
                                             "pad: refused 1000 message(s) (text 1000)"};
  EXPECT_EQ(log.lines, expected);
  // Totals run on across flushes: 750 + 1000.
  EXPECT_EQ(summary.total(0), 1750u);
  EXPECT_EQ(summary.total(1), 250u);
}

TEST(Log, TheFileIsRotatedAtItsSizeLimit) {
  vx::test::TempDir dir;
  const auto file = dir / "varnox2d.log";
  vx::log::setQuiet(true);
  vx::log::setFileLimit(2000);
  ASSERT_TRUE(vx::log::openFile(file.string()));
  for (int i = 0; i < 1000; ++i) vx::log::info("frame ", i, " took its time");  // all different
  vx::log::openFile("");
  vx::log::setFileLimit(vx::log::kDefaultFileLimit);
  vx::log::setQuiet(false);
  ASSERT_TRUE(fs::exists(dir / "varnox2d.log.1"));
  // The 1000 lines have at least 21 characters each, over ten times the limit, so the file turns
  // over many times. Still just one older file may remain, and it must be nearly full.
  EXPECT_LE(fs::file_size(file), 2100u);
  EXPECT_LE(fs::file_size(dir / "varnox2d.log.1"), 2100u);
  EXPECT_GT(fs::file_size(dir / "varnox2d.log.1"), 1900u);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2);
}

}  // namespace
