// The gamepad assignment panel of the main menu.
#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "game/input/GamepadConfig.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace {

using vx::InputEvent;
using vx::Key;
namespace keys = game::keys;

// The fixture gives each test a menu world in which neither player holds a controller, with both
// indices at -1. Slots passed to `plug` count from 1 while the `PadButton` names count from 0, so
// slot 3 appears as `PadButton2`.
struct GamepadConfigTest : game_test::MenuWorld {
  void SetUp() override {
    MenuWorld::SetUp();
    // The indices are static and outlive the world, so a pad assigned in one test would otherwise
    // still be assigned in the next.
    game::GlobalQV::iP1ControllerIndex = game::GlobalQV::iP2ControllerIndex = -1;
  }
  void TearDown() override {
    game::GlobalQV::iP1ControllerIndex = game::GlobalQV::iP2ControllerIndex = -1;
    MenuWorld::TearDown();
  }
  void plug(int slot, const std::string& name) {
    // A queued event takes effect only when a frame runs, hence the single step before returning.
    input().queue(InputEvent::connect(slot, name));
    frames(1);
  }
  void open() {
    start("Menu");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(find("GamepadConfigButtonObject"), nullptr);
    find("GamepadConfigButtonObject")->get<vx::Button>()->click();
    frames(6);
  }
  bool interactable(int k) { return find("PadButton" + std::to_string(k))->get<vx::Button>()->interactable(); }
};

TEST_F(GamepadConfigTest, TwoPicksAssignPlayerOneThenPlayerTwoByNameAndResetForgetsThem) {
  plug(1, "Wired Pad");
  // A joystick without a name still takes a button, which reads "(disconnected)".
  plug(2, "");
  plug(3, "Arcade Stick");
  open();
  EXPECT_TRUE(shown("PadButton0"));
  EXPECT_EQ(textOf("PadButton1"), "(disconnected)");
  EXPECT_TRUE(shown("PadButton2"));
  EXPECT_FALSE(shown("PadButton3")) << "three joysticks, three buttons";
  EXPECT_EQ(selectedName(), "PadButton0");
  tap(Key::Enter);
  EXPECT_EQ(textOf("PadPlayer0"), "P1");
  EXPECT_FALSE(interactable(0));
  EXPECT_EQ(textOf("StatusText"), "Select Player-2 Controller");
  // One Down and Enter assign "Arcade Stick" from slot 3, so the nameless entry in between is not
  // picked.
  tap(Key::Down);
  tap(Key::Enter);
  EXPECT_EQ(keys::read(store(), keys::gamepadName(1)), "Wired Pad");
  EXPECT_EQ(keys::read(store(), keys::gamepadName(2)), "Arcade Stick");
  EXPECT_EQ(keys::read(store(), keys::kGamepadSet), 1);
  EXPECT_EQ(textOf("PadPlayer2"), "P2");
  EXPECT_EQ(selectedName(), "GamepadConfigBackButton");

  find("GamepadResetButton")->get<vx::Button>()->click();
  frames(5);
  EXPECT_EQ(keys::read(store(), keys::kGamepadSet), 0);
  EXPECT_EQ(keys::read(store(), keys::gamepadName(1)), "");
  EXPECT_FALSE(shown("PadPlayer0"));
  EXPECT_TRUE(interactable(0));
  EXPECT_EQ(selectedName(), "PadButton0");
}

TEST_F(GamepadConfigTest, OpeningWithAStoredAssignmentMarksBothPadsAndSelectsBack) {
  // Both stored names are equal on purpose: the two must be matched to two different pads, not
  // both to the first "Twin".
  keys::write(store(), keys::gamepadName(1), "Twin");
  keys::write(store(), keys::gamepadName(2), "Twin");
  keys::write(store(), keys::kGamepadSet, 1);
  plug(1, "Twin");
  plug(2, "Twin");
  open();
  EXPECT_EQ(textOf("PadPlayer0"), "P1");
  EXPECT_EQ(textOf("PadPlayer1"), "P2");
  EXPECT_FALSE(interactable(0));
  EXPECT_FALSE(interactable(1));
  EXPECT_EQ(selectedName(), "GamepadConfigBackButton");
}

TEST_F(GamepadConfigTest, APadPluggedInOrOutWhileThePanelIsOpenUpdatesTheList) {
  open();
  EXPECT_EQ(textOf("StatusText"), "No Gamepads / Controllers Found - Please Attach controllers before configuring.");
  EXPECT_FALSE(shown("PadButton0"));
  plug(1, "Late Pad");
  frames(5);
  EXPECT_TRUE(shown("PadButton0"));
  EXPECT_EQ(textOf("PadButton0"), "Late Pad");
  input().queue(InputEvent::disconnect(1));
  frames(2);
  EXPECT_FALSE(shown("PadButton0"));
}

TEST_F(GamepadConfigTest, BackLeavesThePanelWithWhatWasStored) {
  plug(1, "Wired Pad");
  open();
  // Only player one's pick is made. Its name must be in the store even though player two never
  // chose.
  tap(Key::Enter);
  tap(Key::Escape);
  EXPECT_FALSE(shown("GamepadConfigPanelGameObject"));
  EXPECT_EQ(selectedName(), "Play1PButton");
  EXPECT_EQ(keys::read(store(), keys::gamepadName(1)), "Wired Pad");
}

}  // namespace
