/*
 * Checks on the real file system that readAll accepts only regular files within a size limit, and
 * that writeAtomically either replaces a file whole or leaves it alone. Both explain a failure
 * through their last argument. Counting directory entries afterwards shows whether a temporary
 * file was left behind.
 */
#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "tests/engine/store/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using vx::files::readAll;
using vx::files::writeAtomically;

// Reads without readAll, so the write tests do not depend on it.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Files, ReadAllRefusesWhatIsNotASmallEnoughRegularFile) {
  vx::test::TempDir dir;
  std::ofstream(dir / "ten") << "0123456789";
  fs::create_directories(dir / "folder");
  // The limit is inclusive: ten bytes pass at 10 and are refused at 9.
  const struct {
    fs::path path;
    std::uint64_t max;
    const char* why;  // "" when it is read
  } cases[] = {
      {dir / "ten", 10, ""},
      {dir / "ten", 9, "it is 10 bytes, more than the 9 allowed"},
      {dir / "missing", 10, "no such file"},
      {dir / "folder", 10, "it is a folder, not a file"},
      {"/dev/null", 10, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string() + " " + std::to_string(c.max));
    std::string why;
    const auto bytes = readAll(c.path, c.max, why);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(bytes.has_value(), std::string(c.why).empty());
    if (bytes) {
      EXPECT_EQ(*bytes, "0123456789");
    }
  }
}

TEST(Files, WriteAtomicallyReplacesTheFileAndLeavesNoTemporaryFile) {
  vx::test::TempDir dir;
  const auto file = dir / "level.lvl";
  std::ofstream(file) << "old";
  std::string why;
  ASSERT_TRUE(writeAtomically(file, "new bytes", why)) << why;
  EXPECT_EQ(contents(file), "new bytes");
  // A target that does not exist yet and empty contents are both valid.
  ASSERT_TRUE(writeAtomically(dir / "fresh.lvl", "", why)) << why;
  EXPECT_TRUE(fs::exists(dir / "fresh.lvl"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);
}

// A full disk: here a file-size limit, which makes a write fail as a full disk does.
TEST(Files, AFailedWriteLeavesTheOldFileAsItWas) {
  vx::test::TempDir dir;
  const auto file = dir / "shot.png";
  std::ofstream(file) << "old picture";
  // The size limit and signal setting apply to a whole process, so a child takes them and the
  // other tests stay unaffected.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills the process; ignored, it lets the write return an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit of 64 bytes, which the 1000-byte write must cross.
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    const bool wrote = writeAtomically(file, std::string(1000, 'x'), why);
    // Leaves without running destructors, so the child does not remove the directory the parent
    // still inspects. The exit code carries the verdict.
    _exit(!wrote && why.find("write failed") == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contents(file), "old picture");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file was left behind";
}

TEST(Files, ADeviceIsWrittenInPlaceAndAFullOneFails) {
  std::string why;
  EXPECT_TRUE(writeAtomically("/dev/null", "bytes", why)) << why;
  // Opening this device works, but writing to it fails with "no space left".
  EXPECT_FALSE(writeAtomically("/dev/full", "bytes", why));
  EXPECT_EQ(why.find("write failed"), 0u) << why;
  vx::test::TempDir dir;
  EXPECT_FALSE(writeAtomically(dir.path(), "bytes", why));
  EXPECT_EQ(why, "it is a folder, not a file");
}

}  // namespace
