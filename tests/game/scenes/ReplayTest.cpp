// Replay files: what is refused, and a recorded game played again to the same summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessLevel.h"
#include "app/LevelReport.h"
#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/scenes/LevelRun.h"
#include "game/scenes/Replay.h"
#include "tests/game/GameWorldFixture.h"

namespace {

// Stands in the header and is passed to parse(), and the two must agree. Any value serves; one
// refusal case passes kContent + 1 to make them differ.
constexpr uint64_t kContent = 0x1234abcd;

// The refusal cases edit these values as text, such as "seed 7", "frames 120" and "players 2", so
// a change here has to be made there too.
ReplayHeader header() {
  ReplayHeader h;
  h.gameVersion = Replay::gameVersion();
  h.levelSet = 1;
  h.level = 3;
  h.players = 2;
  h.seed = 7;
  h.frames = 120;
  h.content = kContent;
  return h;
}

// Each line starts with the frame of its event: "9 key down L" is what eventsAt(9) returns below.
const std::vector<std::string> kLines = {"5 key down Left", "9 key down L", "20 key up Left"};

TEST(ReplayFile, ReadsBackWhatItWrote) {
  const LoadedReplay r = Replay::parse(Replay::text(header(), kLines), kContent);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.header.level, 3);
  EXPECT_EQ(r.header.players, 2);
  EXPECT_EQ(r.header.seed, 7u);
  EXPECT_EQ(r.header.frames, 120);
  // header() does not set this field, so its default of true is what gets written, as the line
  // "continues declined".
  EXPECT_TRUE(r.header.declineContinue);
  ASSERT_NE(r.events, nullptr);
  EXPECT_EQ(r.events->size(), 3u);
  EXPECT_EQ(r.events->eventsAt(9).front(), vx::InputEvent::keyDown(vx::Key::L));
}

TEST(ReplayFile, AKeptGamesStartReadsBack) {
  ReplayHeader h = header();
  // The first four values are 64-bit words. Among them, 0 and ~0ull are the ends of the range, so
  // a reader with a narrower type would not get the same start back.
  h.start = LevelStart{{0x9e3779b97f4a7c15ull, 2, 0, ~0ull}, 1200, 2, 1, 3, 50, 1};
  const LoadedReplay r = Replay::parse(Replay::text(h, kLines), kContent);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.header.start, h.start);
  EXPECT_FALSE(Replay::parse(Replay::text(header(), kLines), kContent).header.start) << "no line: a fresh game";
}

TEST(ReplayFile, RefusesAnythingCutShortEditedOrFromElsewhere) {
  const std::string good = Replay::text(header(), kLines);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    // If `from` does not occur, find() gives npos and replace() throws std::out_of_range, so a
    // case cannot quietly test the unedited text.
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // A kept game's header carries what its level began with.
  auto withStart = [](const std::string& from, const std::string& to) {
    ReplayHeader h = header();
    h.start = LevelStart{{1, 2, 3, 4}, 1200, 2, 1, 3, 50, 1};
    std::string s = Replay::text(h, kLines);
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  ReplayHeader otherVersion = header();
  otherVersion.gameVersion = "0.0.1-other";
  // Each case names the part of the message it expects, which also fixes which check speaks first.
  // "players 3" is refused for its value, while "seed 8" is as valid as "seed 7" and is noticed
  // only because the text no longer matches its check.
  const struct {
    std::string text;
    uint64_t content;
    std::string says;
  } cases[] = {
      {"hello\n", kContent, "not a replay file"},
      {replaced("varnox2d replay 1", "varnox2d replay 9"), kContent, "replay format 9"},
      {good.substr(0, good.size() - 5), kContent, "cut short or edited"},
      {good.substr(0, good.find("---")), kContent, "does not end with"},
      {good.substr(0, good.find("seed")), kContent, "header ends early"},
      {replaced("20 key up Left", "21 key up Left"), kContent, "cut short or edited"},
      {replaced("seed 7", "seed 8"), kContent, "cut short or edited"},
      {replaced("frames 120", "frames 121"), kContent, "cut short or edited"},
      {replaced("players 2", "players 3"), kContent, "3 players"},
      {replaced("continues declined", "continues maybe"), kContent, "neither declined nor asked"},
      {Replay::text(otherVersion, kLines), kContent, "recorded by version 0.0.1-other"},
      {good, kContent + 1, "recorded on other content"},
      {Replay::text(header(), {"5 key down Lefty"}), kContent, "event line 1: unknown key 'Lefty'"},
      {replaced("continues declined\n", "continues declined\nstart random 1 2 3\n"), kContent, "start line does not read"},
      {withStart("score 1200", "score 9999"), kContent, "cut short or edited"},
  };
  for (const auto& c : cases) {
    const LoadedReplay r = Replay::parse(c.text, c.content);
    EXPECT_FALSE(r.ok()) << c.says;
    // A refused replay hands out no events at all, not even the lines that could be read.
    EXPECT_EQ(r.events, nullptr);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

struct ReplayedLevel : game_test::GameWorld {
  ReplayedLevel() : GameWorld(5) {}
};

TEST_F(ReplayedLevel, ARecordedGamePlaysAgainToTheSameSummary) {
  const LevelRunRequest recorded{1, 2, 2, 2400, 11, "autopilot"};
  ReplayRecorder recorder;
  // Attached before the level starts, so that the recording holds its input from the first frame.
  recorder.attach(world->service<vx::Input>());
  const LevelRunReport first = app::playLevel(*world, recorded);
  // A recording with hardly any input would prove little when played again.
  ASSERT_GT(recorder.lines().size(), 10u);

  ReplayHeader h;
  h.gameVersion = Replay::gameVersion();
  h.levelSet = recorded.levelSet;
  h.level = recorded.level;
  h.players = recorded.players;
  h.seed = recorded.seed;
  // The frames actually played, which can be fewer than the 2400 asked for if the level ends
  // early.
  h.frames = first.frames;
  h.content = kContent;
  const LoadedReplay replay = Replay::parse(Replay::text(h, recorder.lines()), kContent);
  ASSERT_TRUE(replay.ok()) << replay.error;

  newWorld();
  store().useMemory();
  // The controls are "none" because the recorded events take the autopilot's place; set, level,
  // players, frames and seed are those of the first run.
  LevelRunRequest again{h.levelSet, h.level, h.players, h.frames, h.seed, "none"};
  again.events = replay.events;
  const LevelRunReport second = app::playLevel(*world, again);
  // Cuts the report before "frame_us", since timing differs from run to run. Everything ahead of
  // it has to be equal.
  auto withoutTime = [](std::string s) { return s.substr(0, s.find("\"frame_us\"")); };
  EXPECT_EQ(withoutTime(app::levelReportJson(second, again)), withoutTime(app::levelReportJson(first, recorded)));
}

}  // namespace
