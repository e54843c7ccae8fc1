// The interlude before a level when phones are the controllers.
#include "MenuFixture.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/AdNavMessageScript.h"

namespace {

namespace keys = game::keys;

struct AdNavMessageTest : game_test::MenuWorld {
  // Both values are static and outlive the world. Left as they are, they would send a later test
  // through the interlude or to another level; the run-out test below relies on "Map 1".
  void TearDown() override {
    game::GlobalQV::m_sbPhoneControl = false;
    AdNavMessageScript::m_sstrSceneName = "Map 1";
    MenuWorld::TearDown();
  }
};

TEST_F(AdNavMessageTest, WithoutPhoneControlTheLevelLoadsAtOnce) {
  keys::write(store(), keys::kLevelSetCurrent, 0);
  AdNavMessageScript::m_sstrSceneName = "Map 3";
  start("AdNavMessage");
  EXPECT_EQ(world->currentScene(), "Map 3");
  // The picked level is taken from the scene name: "Map 3" stores 3.
  EXPECT_EQ(keys::read(store(), keys::kLevelPicked), 3);
}

TEST_F(AdNavMessageTest, TheOkButtonCountsDownAndLoadsTheLevelWhenPressedOrWhenTheCountEnds) {
  keys::write(store(), keys::kLevelSetCurrent, 0);
  game::GlobalQV::m_sbPhoneControl = true;
  AdNavMessageScript::m_sstrSceneName = "Map 2";
  start("AdNavMessage");
  EXPECT_EQ(textOf("OkButtonText"), "OK (5)");
  EXPECT_TRUE(shown("AdNavMessageMobileText"));
  EXPECT_FALSE(shown("AdNavMessageTVText"));
  // 60 frames are two seconds at 30 frames a second, so the count goes from 5 to 3.
  frames(60);
  EXPECT_EQ(textOf("OkButtonText"), "OK (3)");
  tap(vx::Key::Enter);
  frames(3);
  EXPECT_EQ(world->currentScene(), "Map 2");
}

TEST_F(AdNavMessageTest, LeftAloneTheCountRunsOutAfterAboutSixSeconds) {
  keys::write(store(), keys::kLevelSetCurrent, 0);
  game::GlobalQV::m_sbPhoneControl = true;
  start("AdNavMessage");
  // 170 frames are about 5.7 seconds, with the count still running; the 20 after them make 6.3,
  // past its end.
  frames(170);
  EXPECT_EQ(world->currentScene(), "AdNavMessage");
  frames(20);
  EXPECT_EQ(world->currentScene(), "Map 1") << "no stored target: level 1";
}

TEST_F(AdNavMessageTest, PickingALevelWithPhoneControlGoesThroughTheInterlude) {
  keys::write(store(), keys::kLevelSetCurrent, 1);
  // Opens the levels up to 3, so that two presses of Right reach a level that can be picked.
  keys::write(store(), keys::levelUnlock(1), 3);
  game::GlobalQV::m_sbPhoneControl = true;
  start("LevelPick");
  tap(vx::Key::Right);
  tap(vx::Key::Right);
  tap(vx::Key::Enter);
  frames(1);
  EXPECT_EQ(world->currentScene(), "AdNavMessage");
  EXPECT_EQ(AdNavMessageScript::m_sstrSceneName, "Map 3");
}

}  // namespace
