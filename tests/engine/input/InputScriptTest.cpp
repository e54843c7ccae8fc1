#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace {

using vx::InputEvent;
using vx::InputScript;
using vx::JoystickButton;
using vx::Key;

TEST(InputScript, FeedsEventsAtTheirFrames) {
  // The lines are out of frame order on purpose: feeding goes by frame number, not by place in the
  // text. Blank lines and # comments add no events, which leaves 7.
  const InputScript script = InputScript::parse(R"(
# a pad comes in, its fire button is tapped, the left arrow is held for two frames
1 joy 1 connect "  Xiaomi RC 2 "   # trimmed by the game, not here
3 key down Left
2 joy 1 button 0 down
5 key up Left
2 joy 1 button 0 up
4 touch 0 down 100 200
6 touch 0 up
)");
  ASSERT_TRUE(script.ok()) << script.errors().front().text();
  EXPECT_EQ(script.size(), 7u);
  EXPECT_EQ(script.lastFrame(), 6);

  vx::World world;
  auto& input = world.service<vx::Input>();
  // The poller holds a reference to the script. The script is declared before the world and so is
  // destroyed after it.
  input.setPoller([&script](vx::Input& in, int64_t f) { script.feed(in, f); });

  world.stepFrames(1);
  EXPECT_EQ(input.joystickNames(), (std::vector<std::string>{"  Xiaomi RC 2 "}));
  world.stepFrames(1);
  // Down and up both carry frame 2, and neither may hide the other.
  EXPECT_TRUE(input.pressed(JoystickButton{1, 0}));
  EXPECT_TRUE(input.released(JoystickButton{1, 0}));
  world.stepFrames(1);
  EXPECT_TRUE(input.pressed(Key::Left));
  // Frame 4 lies between the key's down in 3 and its up in 5, with no key event of its own.
  world.stepFrames(1);
  EXPECT_TRUE(input.held(Key::Left));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).position, (vx::Vec2{100, 200}));
  world.stepFrames(1);
  EXPECT_TRUE(input.released(Key::Left));
  world.stepFrames(1);
  // Frame 5 had no touch event, yet the touch lasted until its up arrived here. The up line gives
  // no position, so the last known one is used.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, vx::TouchPhase::Ended);
  EXPECT_EQ(input.touch(0).position, (vx::Vec2{100, 200}));  // lifted where it was
}

TEST(InputScript, BadLinesAreReportedWithTheirLineNumber) {
  // Each message is only a part of the expected text, searched for with find, so the wording
  // around it may change.
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"3 key down Lefty", "unknown key 'Lefty'"},
      {"x key down Left", "bad frame 'x'"},
      {"3 key sideways Left", "expected down or up"},
      {"3 key down", "missing key name"},
      {"3 key down Left now", "unexpected 'now'"},
      {"3 joy 9 button 0 down", "joystick 9 is outside 1..8"},
      {"3 joy 1 button 20 down", "button 20 is outside 0..19"},
      {"3 joy 1 connect Pad", "double quotes"},
      {"3 text 12", "double quotes"},
      {"3 joy 1 connect \"Pad", "missing closing quote"},
      {"3 axis 1 0 1.5", "outside -1..1"},
      {"3 axis 1 0 left", "bad axis value 'left'"},
      {"3 touch 0 down 100", "missing y"},
      {"3 mouse 0 down", "unknown event kind 'mouse'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The bad line is put fourth, after an event, a blank line and a note, to show that skipped
    // lines are counted too. A good line follows it, to show that parsing goes on.
    const InputScript script = InputScript::parse(std::string("1 key down A\n\n# note\n") + c.line + "\n2 key up A\n");
    // ASSERT and not EXPECT, since the next lines index errors()[0].
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_EQ(script.errors()[0].line, 4);
    EXPECT_NE(script.errors()[0].text().find(c.message), std::string::npos) << script.errors()[0].text();
    EXPECT_EQ(script.size(), 2u);  // the good lines still count
  }
}

TEST(InputScript, MissingFileIsAnError) {
  const InputScript script = InputScript::load("/nonexistent/input.txt");
  ASSERT_FALSE(script.ok());
  EXPECT_EQ(script.errors()[0].line, 0);
}

TEST(InputScript, APathThatIsNotAReadableFileIsOneError) {
  const auto folder = std::filesystem::temp_directory_path() / "vx_input_script_folder";
  std::filesystem::create_directories(folder);
  const struct {
    // A std::string, because folder.string() returns a temporary that a plain pointer would
    // outlive.
    std::string path;
    const char* message;
  } cases[] = {
      {"/nonexistent/input.txt", "cannot read it (no such file)"},
      {folder.string(), "cannot read it (it is a folder, not a file)"},
      {"/dev/null", "cannot read it (not a regular file)"},
  };
  for (const auto& c : cases) {
    const InputScript script = InputScript::load(c.path);
    // One error and no more: a path that fails must not also be parsed as if it were an empty or
    // broken script.
    ASSERT_EQ(script.errors().size(), 1u) << c.path;
    EXPECT_EQ(script.errors()[0].line, 0);
    EXPECT_NE(script.errors()[0].text().find(c.message), std::string::npos) << script.errors()[0].text();
  }
}

// --- bounds: a huge or hostile script costs little memory and gives short messages ---

TEST(InputScript, AFileOverTheLimitIsRefusedUnreadWithAShortMessage) {
  const auto big = std::filesystem::temp_directory_path() / "vx_input_script_big.txt";
  // resize_file needs a file that exists, so an empty one is made first.
  std::ofstream(big).close();
  std::filesystem::resize_file(big, uint64_t{2} << 30);  // sparse: 2 GiB that take no disk
  const auto small = std::filesystem::temp_directory_path() / "vx_input_script_2k.txt";
  // One long comment line, so that its size is the only thing that can be wrong with it.
  std::ofstream(small) << std::string(2048, '#');
  const struct {
    std::filesystem::path path;
    uint64_t maxBytes;
    std::string message;
  } cases[] = {
      {big, InputScript::kMaxFileBytes, "cannot read it (it is 2147483648 bytes, more than the 16777216 allowed)"},
      {small, 1024, "cannot read it (it is 2048 bytes, more than the 1024 allowed)"},
  };
  for (const auto& c : cases) {
    const InputScript script = InputScript::load(c.path.string(), c.maxBytes);
    ASSERT_EQ(script.errors().size(), 1u) << c.path;
    EXPECT_EQ(script.errors()[0].text(), c.message);
  }
  // The limit itself is allowed: 2048 bytes pass with a limit of 2048, while 1024 refused the same
  // file above.
  EXPECT_TRUE(InputScript::load(small.string(), 2048).ok());
  std::filesystem::remove(big);
  std::filesystem::remove(small);
}

TEST(InputScript, MessagesStayShortAndTheirNumberIsCapped) {
  const std::string huge(100'000, 'Q');
  // The huge word stands in a different place in each line (frame, event kind, key name, action,
  // value, trailing word), since each of these has a message that may quote it.
  const std::string lines[] = {
      "1 key down " + huge,       "1 " + huge,           "1 key down A " + huge, "1 joy 1 " + huge,
      "1 touch 0 " + huge,       "1 key " + huge + " A", "1 axis 1 0 " + huge,   "1" + huge,
  };
  for (const auto& line : lines) {
    const InputScript script = InputScript::parse(line);
    ASSERT_EQ(script.errors().size(), 1u);
    // The word is 100,000 characters long, so a message that quoted it whole would fail here. On
    // failure just the first 200 characters are printed.
    EXPECT_LT(script.errors()[0].text().size(), 1024u) << script.errors()[0].text().substr(0, 200);
  }
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "1 key down Lefty\n";
  const InputScript script = InputScript::parse(many);
  ASSERT_EQ(script.errors().size(), InputScript::kMaxErrors + 1);
  EXPECT_EQ(script.errors()[99].line, 100);
  EXPECT_EQ(script.errors().back().text(), "and 900 more bad lines");
}

TEST(InputScript, LineNumbersPastTwoToThe31AreShownWhole) {
  InputScript::Error e;
  // 2 to the power of 40 does not fit in 32 bits; a narrower line field or format would cut it.
  e.line = int64_t{1} << 40;
  e.message = "unknown key 'Lefty'";
  EXPECT_EQ(e.text(), "line 1099511627776: unknown key 'Lefty'");
}

// Nothing to read is not a failure to read: there are no errors and no events.
TEST(InputScript, AnEmptyFileIsAnEmptyScript) {
  const auto file = std::filesystem::temp_directory_path() / "vx_input_script_empty.txt";
  std::ofstream(file).close();
  const InputScript script = InputScript::load(file.string());
  EXPECT_TRUE(script.ok()) << script.errors()[0].text();
  EXPECT_EQ(script.size(), 0u);
}

TEST(InputScript, RecordedLinesReadBackAsTheSameEvents) {
  // Chosen for what is hard to write and read back: quotes and a backslash that need escaping, a
  // comma-free fraction, negative positions, the highest pad and button numbers, and text outside
  // ASCII.
  const InputEvent events[] = {
      InputEvent::keyDown(Key::F12),
      InputEvent::keyUp(Key::Back),
      InputEvent::buttonDown(8, 19),
      InputEvent::buttonUp(1, 0),
      InputEvent::connect(2, "Pad \"Pro\" \\ 2"),
      InputEvent::disconnect(2),
      InputEvent::axis(3, 7, -0.123456f),
      InputEvent::pointerDown(4, {0.5f, 719.25f}),
      InputEvent::pointerMove(0, {-3, 2}),
      InputEvent::pointerUp(0, {1, 2}),
      InputEvent::focusLost(),
      InputEvent::typed("12 \"x\" \xC3\xA9"),
  };
  for (const auto& e : events) {
    // Frame 17 is written into the line and must come back out of it, as eventsAt(17) finds
    // nothing otherwise.
    const std::string line = InputScript::line(17, e);
    SCOPED_TRACE(line);
    const InputScript back = InputScript::parse(line);
    ASSERT_TRUE(back.ok()) << back.errors()[0].text();
    // Floats are part of the event, so -0.123456f has to be written with enough digits to give an
    // equal event again.
    EXPECT_EQ(back.eventsAt(17), std::vector<InputEvent>{e});
  }
}

}  // namespace
