// TV mode and the TV menu.
#include "MenuFixture.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/input/DetectAndroidTV.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace {

namespace keys = game::keys;

// The television flag on the device is what a test sets to play on a TV; the statics of
// DetectAndroidTV hold what the game concluded from it.
struct TvMenuTest : game_test::MenuWorld {
  void SetUp() override {
    MenuWorld::SetUp();
    // Cleared before each test so that the first menu scene runs detection again and sees the
    // television flag this test has set.
    DetectAndroidTV::m_bIsDetected = false;
  }
  void TearDown() override {
    // The detection result and the GlobalQV modes are static and outlive the world, so a test that
    // left TV mode on would change the start of the next one.
    context.device().television = false;
    DetectAndroidTV::m_bIsDetected = false;
    DetectAndroidTV::m_sbIsTV = false;
    game::GlobalQV::m_sbTVMode = false;
    game::GlobalQV::m_sbPhoneControl = false;
    MenuWorld::TearDown();
  }
};

TEST_F(TvMenuTest, TurningTvModeOnOpensTheTvMenuAndOffAgainTheMenu) {
  start("Menu");
  EXPECT_EQ(textOf("TVModeButtonText"), "TV MODE: NOW OFF");
  find("TVModeButton")->get<vx::Button>()->click();
  frames(2);
  EXPECT_EQ(world->currentScene(), "MenuTV");
  // The choice is also written to the store, as 1 for on and 0 for off.
  EXPECT_EQ(keys::read(store(), keys::kTvMode), 1);
  EXPECT_TRUE(DetectAndroidTV::m_sbIsTV) << "TV mode counts as a TV";
  EXPECT_EQ(textOf("TVModeButtonText"), "TV MODE: NOW ON");
  ASSERT_TRUE(shown("TVModeButton"));
  find("TVModeButton")->get<vx::Button>()->click();
  frames(2);
  EXPECT_EQ(world->currentScene(), "Menu");
  EXPECT_EQ(keys::read(store(), keys::kTvMode), 0);
}

TEST_F(TvMenuTest, TheTvMenuOnAPhoneWithTvModeOffGoesStraightToTheMenu) {
  start("MenuTV");
  // The test only sets the scene and steps one frame: the TV menu itself leaves for the menu, with
  // no key pressed.
  frames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
}

TEST_F(TvMenuTest, OnATvBackTwiceInTheMenuOpensTheTvMenu) {
  context.device().television = true;
  start("Menu");
  EXPECT_FALSE(shown("ControlTVButton")) << "a TV cannot control another TV's game";
  // Neither Escape may quit: the pair leads to the TV menu, and the quit request is checked to be
  // still unset.
  tap(vx::Key::Escape);
  tap(vx::Key::Escape);
  frames(1);
  EXPECT_EQ(world->currentScene(), "MenuTV");
  EXPECT_FALSE(world->quitRequested());
}

TEST_F(TvMenuTest, TheTvMenusTwoPlayerButtonGoesToTheMenuWithHardwarePads) {
  context.device().television = true;
  start("MenuTV");
  // Down moves from the button selected at the start to the two-player one, which Enter then
  // presses.
  tap(vx::Key::Down);
  tap(vx::Key::Enter);
  frames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
  EXPECT_FALSE(game::GlobalQV::m_sbPhoneControl);
}

TEST_F(TvMenuTest, DetectionReportsTheUserPropertiesOnce) {
  context.device().television = true;
  start("Menu");
  // The device's properties; the sign-in of each menu start sets the player's own.
  auto deviceProperties = [&] {
    size_t n = 0;
    // The negated test adds 1 for each name without the gpg_ prefix and 0 for the rest.
    for (const auto& [name, value] : analytics->properties) n += !name.starts_with("gpg_");
    return n;
  };
  const auto count = deviceProperties();
  bool platform = false;
  // The && binds tighter than |=, so one matching pair anywhere in the list sets the flag and
  // later pairs cannot clear it.
  for (const auto& [name, value] : analytics->properties) platform |= name == "platform" && value == "android-tv";
  EXPECT_TRUE(platform);
  // Leaving for another scene and coming back creates the menu anew while the detection flag stays
  // set, so the count must not grow.
  ASSERT_TRUE(world->loadSceneNow("LevelSetPick"));
  ASSERT_TRUE(world->loadSceneNow("Menu"));
  frames(2);
  EXPECT_EQ(deviceProperties(), count) << "a second menu scene does not detect again";
}

}  // namespace

TEST_F(TvMenuTest, TheOptionsScreenOpensFromTheTvMenusOptionsAndReturnsThere) {
  context.device().television = true;
  start("MenuTV");
  ASSERT_EQ(world->currentScene(), "MenuTV");
  find("OptionsButton")->get<vx::Button>()->click();
  frames(1);
  find("OptionsScreenButton")->get<vx::Button>()->click();
  frames(2);
  ASSERT_EQ(world->currentScene(), "Options");
  tap(vx::Key::Escape);
  frames(1);
  EXPECT_EQ(world->currentScene(), "MenuTV");
  // Coming back restores the open options panel and the button that led away, not the TV menu's
  // first state.
  EXPECT_TRUE(shown("OptionsPanel"));
  EXPECT_EQ(selectedName(), "OptionsScreenButton");
}
