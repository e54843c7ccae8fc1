/*
 * Checks that DataDirLock lets one holder at a time use a data folder, within a process and across
 * processes, and that a refusal puts its reason in the string passed to acquire(). Each test works
 * in a TempDir of its own.
 */
#include "engine/store/DataDirLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "tests/engine/store/TestSupport.h"

namespace {

using vx::DataDirLock;

TEST(DataDirLock, OneHolderAtATime) {
  vx::test::TempDir dir;
  const auto data = dir / "data";  // made by the first holder
  std::string why;
  DataDirLock first;
  ASSERT_TRUE(first.acquire(data, why)) << why;
  DataDirLock second;
  EXPECT_FALSE(second.acquire(data, why));
  EXPECT_NE(why.find("another copy of the game is using " + data.string()), std::string::npos) << why;
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_TRUE(second.acquire(data, why)) << why;
}

TEST(DataDirLock, AKilledHolderLeavesNoStaleLock) {
  vx::test::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataDirLock lock;
    // The child leaves through _exit: a normal return would run its copy of the TempDir destructor
    // and delete the folder under the parent. The pipe byte tells the parent that the lock is
    // taken, and SIGKILL then gives release() no chance to run.
    std::string why;
    const char ok = lock.acquire(dir.path(), why) ? 1 : 0;
    if (write(ready[1], &ok, 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  std::string why;
  DataDirLock mine;
  EXPECT_FALSE(mine.acquire(dir.path(), why));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.acquire(dir.path(), why)) << why;
  close(ready[0]);
  close(ready[1]);
}

TEST(DataDirLock, AFolderThatCannotBeMadeIsNamed) {
  vx::test::TempDir dir;
  std::ofstream(dir / "file") << "x";
  DataDirLock lock;
  std::string why;
  EXPECT_FALSE(lock.acquire(dir / "file" / "data", why));
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
}

}  // namespace
