/*
 * Checks the analytics sink that writes events to a file as one JSON object per line. Logging puts
 * a line in a queue and a writer thread takes it from there, so tests either flush or let the
 * sink's destructor finish before they read the file. They cover the fields of a line, escaping
 * and rotation by size. The rest make writing fail or stall, and count both the lines that arrive
 * and the reports in the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/sdk/Analytics.h"
#include "tests/engine/store/TestSupport.h"

namespace {

TEST(Analytics, FileSinkWritesOneJsonObjectPerLine) {
  const auto path = std::filesystem::temp_directory_path() / "vx_analytics_test" / "events.jsonl";
  // The path is the same on every run, so a file left from an earlier one is removed before lines
  // are counted.
  std::filesystem::remove(path);
  {
    // The inner scope ends the sink before the file is opened for reading; its destructor writes
    // out what is still queued.
    vx::sdk::FileAnalytics a(path.string());
    a.logEvent({"gameover", {{"level_name", std::string("set-1 lev7")}, {"level", int64_t{7}}}});
    a.logEvent("game_begin_stage");
    a.setUserProperty("device", "tv \"quoted\"");
  }
  std::ifstream in(path);
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "gameover");
  EXPECT_EQ(lines[0]["params"]["level"], 7);
  EXPECT_EQ(lines[0]["params"]["level_name"], "set-1 lev7");
  EXPECT_TRUE(lines[1]["params"].empty());
  EXPECT_EQ(lines[2]["value"], "tv \"quoted\"");
}

// Parsing throws on a line that isn't one whole JSON value, so a record broken across lines fails
// the test that reads it.
std::vector<nlohmann::json> readLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(Analytics, EveryLineCarriesTheTimeTheSessionAndTheUserOnceKnown) {
  vx::test::TempDir dir;
  const auto path = dir / "analytics.jsonl";
  std::string session;
  {
    vx::sdk::FileAnalytics a(path.string());
    session = a.session();
    a.logEvent("before");
    // The user is set between two records: the line before it has a null user, and the line after
    // it carries the id.
    a.setUserId("p-42");
    a.setUserProperty("gpg_id", "p-42");
  }
  const auto lines = readLines(path);
  ASSERT_EQ(lines.size(), 2u);
  const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
  for (const auto& line : lines) {
    EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), iso)) << line["time"];
    EXPECT_EQ(line["session"], session);
  }
  EXPECT_EQ(session.size(), 16u);
  EXPECT_TRUE(lines[0]["user"].is_null());
  EXPECT_EQ(lines[1]["user"], "p-42");
  EXPECT_EQ(lines[1]["user_property"], "gpg_id");
  EXPECT_FALSE(lines[1].contains("event"));
}

TEST(Analytics, TextIsEscapedSoEveryLineStaysOneObject) {
  vx::test::TempDir dir;
  const auto path = dir / "analytics.jsonl";
  // A quote, a backslash, a line break and a control byte. Written raw, the line break would split
  // the record in two.
  const std::string odd = "a\"b\\c\nd\x01";
  {
    vx::sdk::FileAnalytics a(path.string());
    // The number is -(2^53 + 1), which a double can't hold exactly, so it survives only if it is
    // written and read as an integer.
    a.logEvent({odd, {{odd, odd}, {"n", int64_t{-9007199254740993}}}});
  }
  const auto lines = readLines(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], odd);
  EXPECT_EQ(lines[0]["params"][odd], odd);
  EXPECT_EQ(lines[0]["params"]["n"].get<int64_t>(), -9007199254740993);
}

TEST(Analytics, AFileAtItsSizeLimitIsRotatedKeepingAFewOldOnes) {
  vx::test::TempDir dir;
  const auto path = dir / "analytics.jsonl";
  {
    // At most 400 bytes a file and two old files beside the current one. Forty events overflow
    // that, so the oldest are gone, and no .3 may appear.
    vx::sdk::FileAnalytics a(vx::sdk::AnalyticsFileSettings{path.string(), 400, 2});
    for (int i = 0; i < 40; ++i) a.logEvent("e", "i", i);
  }
  for (const auto& name : {"analytics.jsonl", "analytics.jsonl.1", "analytics.jsonl.2"}) {
    ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_LE(std::filesystem::file_size(dir / name), 400u) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl.3"));
  // The newest events are in the current file, the ones before in .1, in order.
  const auto now = readLines(path);
  const auto before = readLines(dir / "analytics.jsonl.1");
  ASSERT_FALSE(now.empty());
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(now.back()["params"]["i"], 39);
  // The last number in .1 is directly followed by the first in the current file, so no event is
  // lost or repeated at the rotation.
  EXPECT_EQ(before.back()["params"]["i"].get<int>() + 1, now.front()["params"]["i"].get<int>());
}

TEST(Analytics, AFileThatCannotBeWrittenIsLoggedOnceAndEventsAreDropped) {
  // On Linux this device opens normally but fails each write as if the disk were full.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
  vx::test::LogCapture log;
  vx::sdk::FileAnalytics a(std::string("/dev/full"));
  a.logEvent("first");
  // Flushing after each event makes every one meet the failure separately, so a report per event
  // would show up as six instead of one.
  a.flush();
  for (int i = 0; i < 5; ++i) {
    a.logEvent("more");
    a.flush();
  }
  int reports = 0;
  for (const auto& line : log.lines) reports += line.find("analytics") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST(Analytics, AFolderThatCannotBeMadeDropsEventsQuietlyAfterOneLine) {
  // A plain file stands where the sink needs a folder, so the folder can't be made.
  vx::test::TempDir dir;
  { std::ofstream blocker(dir / "file"); }
  vx::test::LogCapture log;
  vx::sdk::FileAnalytics a((dir / "file" / "analytics.jsonl").string());
  for (int i = 0; i < 3; ++i) {
    a.logEvent("e");
    a.flush();
  }
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.saw("events are dropped"));
}

// A writer held up (here by a pipe nobody reads yet) fills its queue: what overflows is dropped,
// said once, and counted once the writer has caught up.
TEST(Analytics, EventsBeyondAFullQueueAreDroppedAndCounted) {
  vx::test::TempDir dir;
  const auto pipe = dir / "events.jsonl";
  // Opening a named pipe for writing blocks until someone opens it for reading, which holds the
  // writer at a known point.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  vx::test::LogCapture log;
  int reader = -1;
  std::string written;
  {
    // No ASSERT until the reader is open: the writer waits for one, and so would the destructor.
    vx::sdk::FileAnalytics a(vx::sdk::AnalyticsFileSettings{.path = pipe.string(), .maxQueued = 2});
    a.logEvent("held");
    // Once the writer has taken that line it waits for the pipe to open: two more find room.
    for (int tries = 0; a.waiting() > 0 && tries < 5000; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Nine more events meet a queue with room for two, so seven are dropped. They share one log
    // line here; the number comes later.
    for (int i = 1; i < 10; ++i) a.logEvent("held");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.saw("the writer is behind"));

    // Opening the reading end lets the writer go on. O_NONBLOCK makes this open return at once,
    // and later makes a read from an empty pipe return instead of waiting.
    reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(reader, 0);
    // The flush waits for the held lines to be written, which empties the queue, so the next event
    // finds room.
    a.flush();
    a.logEvent("after");
    a.flush();
    char buffer[4096];
    // The sink still holds the pipe open, so there may be no end of file to wait for; the loop
    // stops as soon as a read brings no bytes.
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<size_t>(n));
  }
  // Closed only after the sink is gone, since writing to a pipe without a reader raises SIGPIPE,
  // which by default ends the process.
  if (reader >= 0) close(reader);

  ASSERT_EQ(log.lines.size(), 2u);
  std::smatch count;
  ASSERT_TRUE(std::regex_search(log.lines[1], count, std::regex("([0-9]+) events were dropped")));
  // Ten events were logged as "held": one was with the writer and two were queued, which leaves 7.
  EXPECT_EQ(count[1], "7");
  int lines = 0;
  for (char c : written) lines += c == '\n';
  EXPECT_EQ(lines, 4);  // the three that found room, and the one after
}

}  // namespace
