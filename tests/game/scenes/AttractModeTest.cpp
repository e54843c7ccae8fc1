// The attract mode: an idle menu plays a demo game, a player's touch of anything ends it, and the
// demo leaves nothing behind in the store, the analytics or the battle's statics.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/battle/Bot.h"
#include "game/battle/Player.h"
#include "game/input/DetectAndroidTV.h"
#include "game/progress/StoreKeys.h"
#include "game/scenes/AttractMode.h"
#include "tests/engine/store/TestSupport.h"
#include "tests/game/screens/MenuFixture.h"

namespace {

namespace keys = game::keys;

// Frames are counted at 30 per second, so 30 idle seconds are 900 frames.
constexpr int kIdleFrames = static_cast<int>(AttractMode::kIdleSeconds * 30);

struct AttractModeTest : game_test::MenuWorld {
  void SetUp() override {
    MenuWorld::SetUp();
    DetectAndroidTV::m_bIsDetected = false;  // each test's device is detected afresh
  }
  // Puts back device and battle statics, which would otherwise reach tests of other fixtures in
  // the same program.
  void TearDown() override {
    context.device().television = false;
    DetectAndroidTV::m_bIsDetected = false;
    DetectAndroidTV::m_sbIsTV = false;
    Bot::iLevelNum = 0;
    MenuWorld::TearDown();
  }
  // Needs both the demo component and a level scene. Searching backwards from position 0 can only
  // match at the start, so this is a prefix test.
  bool inDemo() { return world->findComponent<AttractDemo>() != nullptr && world->currentScene().rfind("Map ", 0) == 0; }
  // Idle on the menu until the demo's level is up.
  void idleIntoTheDemo() {
    // Two frames beyond the idle time let the scene change take place.
    frames(kIdleFrames + 2);
    ASSERT_TRUE(inDemo()) << world->currentScene();
  }
  const Player* playerOne() {
    for (Player* p : world->findComponents<Player>())
      if (p->id == 0) return p;
    return nullptr;
  }
};

TEST_F(AttractModeTest, AnIdleMenuPlaysADemoThatTheAutopilotDrives) {
  start("Menu");
  // 890 frames pass without a change; the 12 after them make 902, the same total as in
  // idleIntoTheDemo.
  frames(kIdleFrames - 10);
  EXPECT_EQ(world->currentScene(), "Menu") << "not before 30 s";
  frames(12);
  ASSERT_TRUE(inDemo()) << world->currentScene();
  EXPECT_EQ(textOf("AttractCaptionText"), AttractDemo::kCaption);
  frames(150);
  const Player* p1 = playerOne();
  ASSERT_NE(p1, nullptr);
  frames(60);
  ASSERT_TRUE(inDemo());
  // Which key is held depends on the state of the battle, so any one of the five will do.
  EXPECT_TRUE(world->service<vx::Input>().held(vx::Key::L) || world->service<vx::Input>().held(vx::Key::Up) ||
              world->service<vx::Input>().held(vx::Key::Down) || world->service<vx::Input>().held(vx::Key::Left) ||
              world->service<vx::Input>().held(vx::Key::Right))
      << "the autopilot holds a key of player 1";
}

TEST_F(AttractModeTest, APressNowAndThenKeepsTheMenuFromIdling) {
  start("Menu");
  for (int i = 0; i < 4; ++i) {
    // 870 frames stay below the 900 that start a demo, while four rounds together go far past it.
    // The test thus fails unless a press restarts the count.
    frames(kIdleFrames - 30);
    tap(vx::Key::LeftShift);
  }
  EXPECT_EQ(world->currentScene(), "Menu");
  EXPECT_EQ(world->findComponent<AttractDemo>(), nullptr);
}

TEST_F(AttractModeTest, AnyKeyButtonClickOrTouchEndsTheDemo) {
  const struct {
    const char* what;
    std::function<void(vx::Input&)> press;
  } cases[] = {
      {"a key", [](vx::Input& in) { in.queue(vx::InputEvent::keyDown(vx::Key::Space)); }},
      {"an arrow key the autopilot is not holding", [](vx::Input& in) {
         // A key already held by the autopilot would not be a new press, so the first free arrow
         // is taken.
         for (vx::Key k : {vx::Key::Up, vx::Key::Down, vx::Key::Left, vx::Key::Right})
           if (!in.held(k)) {
             in.queue(vx::InputEvent::keyDown(k));
             return;
           }
       }},
      {"a pad button", [](vx::Input& in) {
         // The pad has to be connected before its button can count.
         in.queue(vx::InputEvent::connect(1, "Pad"));
         in.queue(vx::InputEvent::buttonDown(1, 0));
       }},
      {"a click or touch", [](vx::Input& in) { in.queue(vx::InputEvent::pointerDown(0, {640, 360})); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new world by hand, in addition to the framework's own SetUp and TearDown
    // around the whole test. Both must therefore bear being called twice in a row.
    SetUp();
    start("Menu");
    idleIntoTheDemo();
    frames(90);
    ASSERT_TRUE(inDemo());
    c.press(input());
    frames(2);
    EXPECT_EQ(world->currentScene(), "Menu");
    // The menu is back before the demo component is gone; that takes one more frame.
    frames(1);
    EXPECT_EQ(world->findComponent<AttractDemo>(), nullptr);
    // The mode that suppresses traces must end with the demo, or the player's real games would not
    // be stored.
    EXPECT_FALSE(context.leavesNoTrace());
    EXPECT_FALSE(input().held(vx::Key::L)) << "the autopilot let go of its keys";
    TearDown();
  }
}

TEST_F(AttractModeTest, TheTvMenuPlaysADemoToo) {
  // Set before the start, so that the TV menu finds a television. Ending the demo must lead back
  // to this menu, not to "Menu".
  context.device().television = true;
  start("MenuTV");
  idleIntoTheDemo();
  input().queue(vx::InputEvent::keyDown(vx::Key::Enter));
  frames(2);
  EXPECT_EQ(world->currentScene(), "MenuTV");
}

std::string bytesOf(const std::filesystem::path& file) {
  // Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened gives an
  // empty string.
  std::ifstream f(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST_F(AttractModeTest, AWholeDemoGameWritesNothing) {
  vx::test::TempDir dir;
  ASSERT_TRUE(store().openFile(dir / "store.sqlite"));
  keys::write(store(), keys::kCoins, 120);
  keys::write(store(), keys::kLevelPicked, 4);
  keys::write(store(), keys::kVolMusic, 30);
  start("Menu");
  // The menu's own start may leave changes, so they are saved before the file is copied; otherwise
  // a later save could be blamed on the demo.
  ASSERT_TRUE(store().save());
  const std::string fileBefore = bytesOf(dir / "store.sqlite");
  const auto eventsBefore = analytics->events.size();
  const int unlocked = keys::read(store(), keys::levelUnlock(0), 1);

  idleIntoTheDemo();
  // Until the demo's game is over and the menu is back.
  for (int i = 0; i < 20000 && world->currentScene() != "Menu"; ++i) frames(1);
  // The loop above is capped at 20000 frames, about 11 minutes of play, so a demo that never ends
  // fails the next check instead of hanging.
  frames(2);
  ASSERT_EQ(world->currentScene(), "Menu");
  EXPECT_EQ(world->findComponent<AttractDemo>(), nullptr);

  // Comparing the whole file also covers keys that are not checked by name below.
  EXPECT_EQ(bytesOf(dir / "store.sqlite"), fileBefore);
  EXPECT_EQ(analytics->events.size(), eventsBefore) << analytics->events.back().name << " (the menu coming back counts too)";
  EXPECT_EQ(keys::read(store(), keys::kCoins), 120);
  EXPECT_EQ(keys::read(store(), keys::kLevelPicked), 4);
  EXPECT_EQ(keys::read(store(), keys::kVolMusic), 30);
  EXPECT_EQ(keys::read(store(), keys::levelUnlock(0), 1), unlocked);
  EXPECT_EQ(keys::read(store(), keys::kTimesPlayed), 0);
  EXPECT_FALSE(store().hasKey(keys::kIsGameSuccess.name));
  EXPECT_EQ(Bot::iLevelNum, 0) << "the first level of the program is still to come";
}

}  // namespace
