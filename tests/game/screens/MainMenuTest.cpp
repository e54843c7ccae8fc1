// The main menu, driven by keys and pads alone.
#include "MenuFixture.h"
#include "engine/input/Gamepad.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MenuSettings.h"

namespace {

using vx::Key;
namespace keys = game::keys;

struct MainMenuTest : game_test::MenuWorld {};

TEST_F(MainMenuTest, OpensOnTheFirstButtonWithTheFirstStartRecordedAndTheHighScores) {
  start("Menu");
  EXPECT_EQ(selectedName(), "Play1PButton");
  // Nothing is stored beforehand: opening the menu writes the install record.
  EXPECT_EQ(keys::read(store(), keys::kFirstInstallVer), std::string(game::AppVersion()));
  EXPECT_FALSE(keys::read(store(), keys::kFirstInstallDateLong).empty());
  EXPECT_EQ(keys::read(store(), keys::kLevelPicked), 1) << "a 0 becomes 1";
  EXPECT_EQ(textOf("HighScoreText"), "HIGH SCORE 1P: 500 2P: 500");
  EXPECT_FALSE(shown("OptionsPanel"));
  // rfind with position 0 is a prefix test, so whatever follows in the message does not matter.
  EXPECT_EQ(textOf("MessageText").rfind("Email us: support@varnox2d.example.org | Controllers / Gamepads not configured.", 0), 0u);
}

TEST_F(MainMenuTest, ArrowsAndThePadMoveTheSelectionAndEnterOpensOptionsWhoseBackReturns) {
  start("Menu");
  tap(Key::Down);
  EXPECT_EQ(selectedName(), "Play2PButton");
  input().queue(vx::InputEvent::connect(1, "Pad"));
  frames(1);
  // The keyboard moved the selection to the second button and the pad goes on from there: both
  // drive one shared selection.
  padTap(vx::pad::DpadDown);
  EXPECT_EQ(selectedName(), "OptionsButton");
  tap(Key::Enter);
  EXPECT_TRUE(shown("OptionsPanel"));
  EXPECT_FALSE(shown("MainMenuObject"));
  EXPECT_EQ(selectedName(), "VolumeOptionsButton");
  tap(Key::Down);
  tap(Key::Space);  // information
  // The menu signed the player in to the local profile when it started.
  EXPECT_EQ(textOf("GPStatus").rfind("Information\n\nLeaderboard Auth: Yes\nOS: ", 0), 0u);
  // Back from the information page leaves the options altogether, and the selection returns to the
  // first button, not to OptionsButton.
  padTap(vx::pad::BackButton);
  EXPECT_FALSE(shown("OptionsPanel"));
  EXPECT_EQ(selectedName(), "Play1PButton");
  EXPECT_TRUE(analytics->has("select_content"));
}

TEST_F(MainMenuTest, BackTwiceQuitsAndBackThenAnotherKeyRestoresTheMessage) {
  start("Menu");
  tap(Key::Escape);
  EXPECT_EQ(textOf("MessageText").rfind("Press [<-] again to Quit\nPress any other button to Resume 3.0", 0), 0u)
      << textOf("MessageText");
  tap(Key::Down);
  ASSERT_NE(MainMenu::instance, nullptr);
  EXPECT_EQ(textOf("MessageText"), MainMenu::instance->MessageOriginal) << "the text as laid out";
  // The other key has cancelled the pending quit, so the next Escape counts as a first press and
  // it takes two more to quit.
  EXPECT_FALSE(MainMenu::instance->m_bBackPrev());
  EXPECT_FALSE(world->quitRequested());
  tap(Key::Escape);
  frames(10);
  tap(Key::Escape);
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(MainMenuTest, BackAloneLetsTheCountdownRunOutAndEmptiesTheMessage) {
  start("Menu");
  tap(Key::Escape);
  frames(30);
  // The countdown starts at 3.0: after 30 frames it reads 2.x, and 70 frames later it has run out.
  EXPECT_NE(textOf("MessageText").find(" 2."), std::string::npos) << textOf("MessageText");
  frames(70);
  EXPECT_EQ(textOf("MessageText"), "");
  tap(Key::Escape);
  EXPECT_FALSE(world->quitRequested()) << "the first press again, not the second";
}

TEST_F(MainMenuTest, PlayGoesToTheLevelSetPicker) {
  start("Menu");
  tap(Key::Enter);
  frames(1);
  EXPECT_EQ(world->currentScene(), "LevelSetPick");
}

TEST_F(MainMenuTest, AStoredPadThatIsNotAttachedIsReportedMissing) {
  keys::write(store(), keys::gamepadName(1), "Pad One");
  keys::write(store(), keys::gamepadName(2), "Pad Two");
  keys::write(store(), keys::kGamepadSet, 1);
  // The name arrives padded with spaces and still matches the stored "Pad One". The second pad is
  // never connected, so P2 is the one reported missing.
  input().queue(vx::InputEvent::connect(1, "  Pad One "));
  start("Menu");
  EXPECT_NE(textOf("MessageText").find("P1 Controller connected; P2 Controller dis-connected"), std::string::npos);
  EXPECT_NE(textOf("MessageText").find("Before 2P game"), std::string::npos);
}

TEST_F(MainMenuTest, WithoutItsLayoutTheMenuIsAColumnOfButtonsThatStillPlays) {
  // Replaced before start(), as the scene reads its layout while it is built. The fallback has
  // button names of its own, hence OnPlay1 instead of Play1PButton, but Enter leads to the same
  // picker.
  assets().setText("layouts/Menu.json", "{ broken");
  start("Menu");
  EXPECT_EQ(selectedName(), "OnPlay1");
  tap(Key::Enter);
  frames(1);
  EXPECT_EQ(world->currentScene(), "LevelSetPick");
}

}  // namespace
