// The game stopped from outside: SIGTERM and SIGINT save what changed since the last scene
// change and end the process by that signal; a file-size limit makes writes fail instead of
// killing it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Store.h"
#include "tests/app/RunProgram.h"
#include "tests/engine/store/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Starts `argv` with its output in `log`; the pid, or -1.
pid_t start(const std::vector<std::string>& argv, const fs::path& log) {
  const pid_t child = fork();
  if (child != 0) return child;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::freopen(log.c_str(), "w", stdout);
  std::freopen(log.c_str(), "a", stderr);
  std::freopen("/dev/null", "r", stdin);
  execv(args[0], args.data());
  _exit(127);
}

// The stored value of `key` in the store file, or `missing`.
int storedInt(const fs::path& file, const char* key, int missing) {
  vx::test::LogCapture quiet;
  vx::Store store;
  if (!fs::exists(file) || !store.openFile(file)) return missing;
  return store.getInt(key, missing);
}

// Headless levels end within a fraction of a second, so the game plays on with --repeat; a
// window runs in real time, so there the level is still being played when the signal comes.
TEST(Signals, StopTheRunAfterSavingAndEndItByTheSignal) {
  const struct {
    int signal;
    bool window;
  } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}, {SIGINT, true}};
  const bool haveXvfb = std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
  for (const auto& c : cases) {
    if (c.window && !haveXvfb) continue;
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.window ? " in a window" : " headless"));
    vx::test::TempDir dir;
    const auto data = dir / "data";
    const auto store = data / "store.sqlite";
    std::vector<std::string> game = {VX_GAME_BINARY, "--level-set", "1", "--level", "1", "--frames", "9000000",
                                     "--data-dir", data.string()};
    if (!c.window) game.insert(game.end(), {"--headless", "--repeat"});
    // The shell writes down the game's pid and, once it has ended, its status (xvfb-run's own
    // clean-up may fail and hide it). A signal the game is ended by reads 128 + its number.
    const auto pidFile = dir / "pid";
    const auto statusFile = dir / "status";
    std::string shell;
    for (const auto& word : game) shell += testing_support::shellQuoted(word) + " ";
    shell += "& echo $! > '" + pidFile.string() + "'; wait $!; echo $? > '" + statusFile.string() + "'";
    const std::vector<std::string> argv =
        c.window ? std::vector<std::string>{"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "/bin/sh", "-c", shell}
                 : std::vector<std::string>{"/bin/sh", "-c", shell};
    const pid_t runner = start(argv, dir / "game.log");
    ASSERT_GT(runner, 0);
    // The first scene change saves the fresh game; the level's start then writes the kill
    // counts, which only a save at the stop brings to the file while the level goes on.
    pid_t gamePid = -1;
    for (int i = 0; i < 200 && (gamePid <= 0 || storedInt(store, "player_alive", -1) < 0); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::ifstream(pidFile) >> gamePid;
    }
    ASSERT_GT(gamePid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (c.window) {
      EXPECT_EQ(storedInt(store, "num of bot 1", -1), -1) << "saved while the level is played";
    }
    ASSERT_EQ(kill(gamePid, c.signal), 0);
    ASSERT_EQ(waitpid(runner, nullptr, 0), runner);
    int code = -1;
    std::ifstream(statusFile) >> code;
    EXPECT_EQ(code, 128 + c.signal);
    EXPECT_EQ(storedInt(store, "num of bot 1", -1), 0) << "not saved at the stop";
  }
}

TEST(Signals, AFileSizeLimitMakesWritesFailInsteadOfEndingTheGame) {
  vx::test::TempDir dir;
  const std::string shell = "ulimit -f 0; exec '" + std::string(VX_GAME_BINARY) +
                            "' --headless --level-set 1 --level 1 --frames 60 --data-dir '" + (dir / "data").string() + "'";
  const auto run = testing_support::runProgram("/bin/sh", {"-c", shell});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("\"frames\":60"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("progress is kept in memory only"), std::string::npos) << run.output;
}

}  // namespace
