/*
 * Checks how the input reader turns keys, gamepads, phone buttons and on-screen buttons into tank
 * moves, shots and pauses. Most tests build an InputWorld for one or two players, send it events
 * and read straight afterwards which direction a tank took or whether it fires. Pausing involves
 * both the reader and the in-game menu, whose frame count guards the pause keys. Player count,
 * gamepad assignment and phone buttons are static, so tests that do without InputWorld reset them
 * by hand.
 */
#include <gtest/gtest.h>

#include "engine/input/Gamepad.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "tests/game/input/InputTestSupport.h"

namespace {

using input_test::GlobalQV;
using input_test::InputWorld;
using input_test::VController;
using vx::InputEvent;
using vx::Key;
namespace pad = vx::pad;

// Makes one key-down event per key, in the order given, so that a single send leaves them all
// held.
std::vector<InputEvent> keysDown(std::initializer_list<Key> keys) {
  std::vector<InputEvent> out;
  for (Key k : keys) out.push_back(InputEvent::keyDown(k));
  return out;
}

TEST(Controller, HeldDirectionsMovePlayerOneWithUpOverDownOverRightOverLeft) {
  struct Case {
    std::initializer_list<Key> held;
    const char* took;
  };
  const Case cases[] = {
      {{Key::Right, Key::Up}, "UP"},      {{Key::Left, Key::Down}, "DOWN"}, {{Key::Down, Key::Up}, "UP"},
      {{Key::Left, Key::Right}, "RIGHT"}, {{Key::Left}, "LEFT"},            {{}, ""},
  };
  for (const auto& c : cases) {
    // A new world for each case keeps the keys held in one row out of the next.
    InputWorld w(1);
    w.send(keysDown(c.held));
    EXPECT_EQ(InputWorld::took(w.p1), c.took) << "case " << (&c - cases);
    w.frames(1);  // still held: asked again every frame
    EXPECT_EQ(InputWorld::took(w.p1), c.took);
  }
}

TEST(Controller, InAOnePlayerGameWasdMovesNothingButTheSecondPhonesFireFiresPlayerOne) {
  InputWorld w(1);
  w.send(keysDown({Key::S, Key::D}));
  EXPECT_EQ(InputWorld::took(w.p1), "");
  EXPECT_EQ(InputWorld::took(w.p2), "");
  // The tank follows this flag frame by frame: it fires while the flag is set and stops on the
  // first frame after it is cleared.
  VController::Fire[1] = true;
  w.frames(1);
  EXPECT_TRUE(w.p1->isFire);
  VController::Fire[1] = false;
  w.frames(1);
  EXPECT_FALSE(w.p1->isFire);
}

TEST(Controller, AGamepadPressFiresForOneFrameWhileTheFireKeyFiresAsLongAsItIsHeld) {
  InputWorld w(1, {InputEvent::connect(1, "Pad")});
  w.send({InputEvent::buttonDown(1, pad::South)});
  EXPECT_TRUE(w.p1->isFire);
  w.frames(1);  // the button is still down: no second shot
  EXPECT_FALSE(w.p1->isFire);

  w.send({InputEvent::keyDown(Key::L)});
  // The check runs before the step, so the first of the five checks sees the result of the send
  // itself.
  for (int i = 0; i < 5; ++i, w.frames(1)) EXPECT_TRUE(w.p1->isFire);
  w.send({InputEvent::keyUp(Key::L)});
  EXPECT_FALSE(w.p1->isFire);
}

TEST(Controller, AnAxisCountsOnlyBeyondTheDeadZone) {
  struct Case {
    int players;
    int axis;
    float value;
    const char* took;
  };
  // Raw stick values: x grows to the right, y downwards.
  const Case cases[] = {
      {1, pad::LeftX, 0.3f, ""},      {1, pad::LeftX, 0.31f, "RIGHT"}, {1, pad::LeftX, -0.31f, "LEFT"},
      {1, pad::LeftY, -0.31f, "UP"},  {1, pad::LeftY, 0.3f, ""},       {2, pad::LeftX, 0.3f, ""},
      {2, pad::LeftX, 0.31f, "RIGHT"}, {2, pad::LeftY, 0.31f, "DOWN"},
  };
  for (const auto& c : cases) {
    InputWorld w(c.players, {InputEvent::connect(1, "Pad")});
    w.send({InputEvent::axis(1, c.axis, c.value)});
    EXPECT_EQ(InputWorld::took(w.p1), c.took) << "case " << (&c - cases);
  }
}

TEST(Controller, InTwoPlayersTheArrowsDrivePlayerOneOnlyUntilItHasAGamepad) {
  InputWorld w(2, {InputEvent::connect(1, "Pad")});
  w.send({InputEvent::keyDown(Key::Left)});
  EXPECT_EQ(InputWorld::took(w.p1), "LEFT");
  // With no gamepad assigned, player one listens to both the arrows and the stick of joystick 1.
  w.send({InputEvent::keyUp(Key::Left), InputEvent::axis(1, pad::LeftX, 1)});  // stick of joystick 1
  EXPECT_EQ(InputWorld::took(w.p1), "RIGHT");

  // Indexes start at 0 and joystick numbers at 1, so this gives player one the pad already
  // connected. The stick is centred in the next send, so that a direction could come only from the
  // arrow key.
  GlobalQV::iP1ControllerIndex = 0;
  w.send({InputEvent::axis(1, pad::LeftX, 0), InputEvent::keyDown(Key::Left)});
  EXPECT_EQ(InputWorld::took(w.p1), "");
}

TEST(Controller, PlayerTwoOnGamepadZeroFiresWithItsButtonButItsStickIsNotRead) {
  InputWorld w(2, {InputEvent::connect(1, "Pad")});
  GlobalQV::iP1ControllerIndex = 1;  // player 1 on a pad that is not plugged in
  GlobalQV::iP2ControllerIndex = 0;
  w.send({InputEvent::buttonDown(1, pad::South), InputEvent::axis(1, pad::LeftX, 1)});
  EXPECT_TRUE(w.p2->isFire);
  EXPECT_FALSE(w.p1->isFire);
  EXPECT_EQ(InputWorld::took(w.p2), "");

  // Having a gamepad does not take the keys away from player two, while player one loses the
  // arrows once it has one.
  w.send({InputEvent::keyDown(Key::W), InputEvent::keyDown(Key::G)});  // player 2's keys
  EXPECT_EQ(InputWorld::took(w.p2), "UP");
  EXPECT_TRUE(w.p2->isFire);
}

TEST(Controller, TwoJoysticksAndNoAssignmentGivePlayerOneTheFirstAndPlayerTwoTheSecond) {
  InputWorld w(2, {InputEvent::connect(1, "Pad A"), InputEvent::connect(2, "Pad B")});
  // The assignment is already made when the constructor returns, before any event is sent.
  EXPECT_EQ(GlobalQV::iP1ControllerIndex, 0);
  EXPECT_EQ(GlobalQV::iP2ControllerIndex, 1);
  w.send({InputEvent::axis(2, pad::DpadY, 1)});  // second pad's d-pad down
  EXPECT_EQ(InputWorld::took(w.p2), "DOWN");
  EXPECT_EQ(InputWorld::took(w.p1), "");
}

TEST(Controller, TwoJoysticksBehindAFreeSlotAreTheOnesAssigned) {
  // Joystick 1 was unplugged earlier: its slot stays free, 2 and 3 are the pads.
  InputWorld w(2, {InputEvent::connect(1, "Gone"), InputEvent::connect(2, "Pad B"), InputEvent::connect(3, "Pad C"),
                   InputEvent::disconnect(1)});
  // The free slot still counts: joystick 2 has index 1 and joystick 3 index 2. If the slots were
  // closed up, player one would listen to the unplugged joystick 1.
  EXPECT_EQ(GlobalQV::iP1ControllerIndex, 1);
  EXPECT_EQ(GlobalQV::iP2ControllerIndex, 2);
  w.send({InputEvent::axis(2, pad::DpadX, 1)});
  EXPECT_EQ(InputWorld::took(w.p1), "RIGHT");
}

TEST(Controller, AGamepadUnpluggedMidMoveLeavesItsPlayerStandingAndNotFiring) {
  InputWorld w(2, {InputEvent::connect(1, "Pad A"), InputEvent::connect(2, "Pad B")});
  w.send({InputEvent::axis(2, pad::LeftX, 1), InputEvent::buttonDown(2, pad::South)});
  EXPECT_EQ(InputWorld::took(w.p2), "RIGHT");
  EXPECT_TRUE(w.p2->isFire);
  // No release of the stick or the button is sent, so the disconnect alone has to end both the
  // move and the fire.
  w.send({InputEvent::disconnect(2)});
  w.frames(3);
  EXPECT_EQ(InputWorld::took(w.p2), "");
  EXPECT_FALSE(w.p2->isFire);
}

TEST(Controller, PauseKeysWorkOnlyOnceTheInGameMenuHasCountedTwentyOneFrames) {
  struct Case {
    bool menu;
    int menuFrames;
    InputEvent event;
    bool paused;
  };
  // A count of 20 still refuses the key and 21 accepts it. Buttons 8 and 9 both pause. The last
  // row has no menu at all, and then the key does nothing.
  const Case cases[] = {
      {true, 20, InputEvent::keyDown(Key::Escape), false},
      {true, 21, InputEvent::keyDown(Key::Escape), true},
      {true, 21, InputEvent::keyDown(Key::Back), true},
      {true, 21, InputEvent::buttonDown(1, 9), true},
      {true, 21, InputEvent::buttonDown(2, 8), true},
      {true, 21, InputEvent::buttonDown(3, 9), false},  // only joysticks 1 and 2 pause
      {false, 0, InputEvent::keyDown(Key::Escape), false},
  };
  for (const auto& c : cases) {
    InputWorld w(1, {InputEvent::connect(1, "A"), InputEvent::connect(2, "B"), InputEvent::connect(3, "C")});
    if (c.menu) w.menu(c.menuFrames);
    w.send({c.event});
    EXPECT_EQ(w.reader->isGamePause, c.paused) << "case " << (&c - cases);
  }
}

// The menu's resume takes the same keys behind the same guard: it looks at the keys before it
// counts the frame, so a press is ignored up to a count of 20 and resumes from 21 on.
TEST(Controller, TheShownMenuResumesOnThePauseKeysOnlyAfterItsGuard) {
  struct Case {
    int menuFrames;
    InputEvent event;
    bool phoneStart;
    bool resumed;
  };
  const Case cases[] = {
      {20, InputEvent::keyDown(Key::Escape), false, false},
      {21, InputEvent::keyDown(Key::Escape), false, true},
      {21, InputEvent::keyDown(Key::Back), false, true},
      {21, InputEvent::buttonDown(2, 9), false, true},
      {21, InputEvent::buttonDown(3, 9), false, false},  // only joysticks 1 and 2
      {21, InputEvent::keyDown(Key::Up), true, true},    // a phone's start button, used up
      {20, InputEvent::keyDown(Key::Up), true, false},
  };
  for (const auto& c : cases) {
    InputWorld w(1, {InputEvent::connect(1, "A"), InputEvent::connect(2, "B"), InputEvent::connect(3, "C")});
    InGameMenu* menu = w.menu(100);
    w.frames(1);
    // The game has to be paused with its menu shown before the key is tried. The count is written
    // after ShowMenu, so the row's number stands whatever showing the menu does to it.
    w.reader->OnPauseImplementation();
    menu->ShowMenu(true);
    menu->iFrameCount = c.menuFrames;
    // In the phone rows the Up key only gives send an event to carry; this flag is what resumes
    // the game.
    VController::StartBtn[0] = c.phoneStart;
    w.send({c.event});
    EXPECT_EQ(!menu->GetShowMenu(), c.resumed) << "case " << (&c - cases);
    EXPECT_EQ(!w.reader->isGamePause, c.resumed) << "case " << (&c - cases);
    if (c.resumed) {
      EXPECT_FALSE(VController::StartBtn[0]) << "case " << (&c - cases);
    }
  }
}

TEST(Controller, APhonesStartButtonPausesAndIsUsedUp) {
  InputWorld w(2);
  w.menu(100);
  VController::StartBtn[1] = true;
  w.frames(1);
  EXPECT_TRUE(w.reader->isGamePause);
  // Both flags have to be clear afterwards, or the same press could count again on a later frame.
  EXPECT_FALSE(VController::StartBtn[0] || VController::StartBtn[1]);
}

TEST(Controller, PauseTogglesAndWhilePausedNothingMovesOrFires) {
  InputWorld w(1);
  InGameMenu* menu = w.menu(100);
  w.send({InputEvent::keyDown(Key::Escape)});
  ASSERT_TRUE(w.reader->isGamePause);
  // Up and L go down during the pause and are not let go again in this test.
  w.send({InputEvent::keyUp(Key::Escape), InputEvent::keyDown(Key::Up), InputEvent::keyDown(Key::L)});
  EXPECT_EQ(InputWorld::took(w.p1), "");
  EXPECT_FALSE(w.p1->isFire);
  EXPECT_FALSE(w.reader->bFire);

  // With the menu shown the key is the menu's: it resumes the game; the reader leaves it alone.
  menu->ShowMenu(true);
  menu->iFrameCount = 100;
  w.send({InputEvent::keyDown(Key::Escape)});
  EXPECT_FALSE(w.reader->isGamePause);
  EXPECT_FALSE(menu->GetShowMenu());
  // Up has been held since the pause, so the tank moves again without a new press.
  w.frames(1);
  EXPECT_EQ(InputWorld::took(w.p1), "UP");
}

TEST(Controller, FireWhilePausedEndsThePauseAndThePauseButtonWhilePausedGoesToTheMenu) {
  InputWorld w(1);
  // The scene is left empty because the test only looks at which scene is pending, but the name
  // needs something to lead to.
  w.world.registerScene("Menu", [](vx::World&) {});
  w.reader->OnPause();
  EXPECT_TRUE(w.reader->isGamePause);
  // This press is spent on ending the pause, so the tank does not shoot as well.
  w.reader->OnFire();
  EXPECT_FALSE(w.reader->isGamePause);
  EXPECT_FALSE(w.p1->isFire);

  w.reader->OnPause();
  // The first call pauses; the second finds the game paused and asks for the menu scene.
  w.reader->OnPause();
  EXPECT_EQ(w.world.pendingScene(), "Menu");
}

TEST(Controller, AHeldOnScreenDirectionButtonActsLikeAHeldKey) {
  InputWorld w(1);
  // One call is enough: the direction stays held until OnControlButtonRelease.
  w.reader->OnLeft();
  w.frames(1);
  EXPECT_EQ(InputWorld::took(w.p1), "LEFT");
  w.send({InputEvent::keyDown(Key::Right)});  // right comes before left
  EXPECT_EQ(InputWorld::took(w.p1), "RIGHT");
  // Both sources have to be let go, the on-screen button and the key, before the tank is asked for
  // no direction.
  w.reader->OnControlButtonRelease();
  w.send({InputEvent::keyUp(Key::Right)});
  EXPECT_EQ(InputWorld::took(w.p1), "");
}

// The display's player icon, as the battle scene lays it out.
vx::Object* playerIcon(vx::World& world) {
  vx::Object* canvas = world.create("Tool-Canvas");
  canvas->add<vx::Canvas>();
  vx::Object* icon = world.create("ip_icon", canvas);
  // Size 40 by 30 at offset -120, 400: the expected positions further down are worked out from
  // these numbers.
  icon->add<vx::RectLayout>(vx::Vec2{40, 30}, vx::Vec2{-120, 400}, vx::Vec2{1, 0});
  icon->add<vx::Image>("icon_player");
  return icon;
}

TEST(Controller, InATwoPlayerGameThePlayerIconIsSetOutTwiceTheSecondInPlayerTwosTint) {
  for (int players : {1, 2}) {
    input_test::resetStatics();
    GlobalQV::SetPlayerCount(players);
    vx::World world;
    vx::Object* icon = playerIcon(world);
    // The icon has to exist before the controller is added, because adding it is what sets out the
    // copies; no frame is stepped before the checks.
    world.create("Controller")->add<Controller>();
    std::vector<vx::Object*> icons;
    for (auto* child : icon->parent()->children())
      if (child->name() == "ip_icon") icons.push_back(child);
    if (players == 1) {
      EXPECT_EQ(icons.size(), 1u);
      EXPECT_EQ(icon->get<vx::Image>()->color(), vx::Color::white());
      continue;
    }
    // The original stays as the first child but turns fully transparent; the two copies come after
    // it, at nine tenths of its size.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icon->get<vx::Image>()->color(), vx::Color(0, 0, 0, 0));
    auto* one = icons[1]->get<vx::RectLayout>();
    auto* two = icons[2]->get<vx::RectLayout>();
    // With a width of 40 the first copy lands at -120 - 8 = -128 and the second at -120 + 36 =
    // -84. They are 44 apart and 36 wide, which leaves a gap of 8.
    EXPECT_FLOAT_EQ(one->offset().x, -120 - 0.2f * 40);
    EXPECT_FLOAT_EQ(two->offset().x, -120 + 0.9f * 40);
    EXPECT_FLOAT_EQ(two->offset().y, 400);
    EXPECT_EQ(one->size(), (vx::Vec2{36, 27}));
    EXPECT_EQ(icons[1]->get<vx::Image>()->color(), vx::Color::white());
    EXPECT_EQ(icons[2]->get<vx::Image>()->color(), vx::Color(0.2f, 2.0f, 1.0f, 1.0f));
    EXPECT_EQ(icons[2]->get<vx::Image>()->sprite(), "icon_player");
  }
  // The loop ends with two players set, and that static count would carry over into the next test.
  input_test::resetStatics();
}

TEST(GlobalQVInput, AxesAndFireButtonsFollowEachPlayersGamepad) {
  input_test::resetStatics();
  // Without an assignment player one reads the first joystick's axes and button 0 of any joystick,
  // while player two has no fire button.
  EXPECT_EQ(GlobalQV::GetP1X(), "Horizontal J1");
  EXPECT_EQ(GlobalQV::P1Fire(), (vx::JoystickButton{vx::kAnyJoystick, 0}));
  EXPECT_EQ(GlobalQV::P2Fire(), vx::JoystickButton::none());
  // The joystick number is the index plus one: index 2 reads the J3 axes and fires with joystick
  // 3, index 0 uses J1 and joystick 1.
  GlobalQV::iP1ControllerIndex = 2;
  GlobalQV::iP2ControllerIndex = 0;
  EXPECT_EQ(GlobalQV::GetP1Y(), "Vertical J3");
  EXPECT_EQ(GlobalQV::GetP2X(), "Horizontal J1");
  EXPECT_EQ(GlobalQV::P1Fire(), (vx::JoystickButton{3, 0}));
  EXPECT_EQ(GlobalQV::P2Fire(), (vx::JoystickButton{1, 0}));
  input_test::resetStatics();
}

}  // namespace

// Going to another program pauses a running game, and only the player ends that pause: the
// reader never resumes by itself, and a pause the player already has stays untouched.
TEST(Controller, LosingTheWindowsFocusPausesARunningGameOnlyAndNeverResumesIt) {
  struct Case {
    const char* name;
    bool pausedBefore;
    bool menuShown;
  };
  const Case cases[] = {{"playing", false, false}, {"paused with the menu", true, true}, {"paused, menu hidden", true, false}};
  for (const auto& c : cases) {
    InputWorld w(1);
    InGameMenu* menu = w.menu(100);
    w.frames(1);
    if (c.pausedBefore) w.reader->OnPauseImplementation();
    menu->ShowMenu(c.menuShown);
    // Far past the guard, so a menu that stays as it was cannot be put down to the guard holding
    // it back.
    menu->iFrameCount = 100;
    w.send({InputEvent::focusLost()});
    EXPECT_TRUE(w.reader->isGamePause) << c.name;
    EXPECT_EQ(menu->GetShowMenu(), c.menuShown) << c.name;
    // Forty frames give a pause that ended by itself time to show.
    w.frames(40);
    EXPECT_TRUE(w.reader->isGamePause) << c.name << ": still paused when the window is back";
  }
}

TEST(Controller, AFocusLossDuringTheMenusGuardStillPauses) {
  InputWorld w(1);
  // At a count of 3 a pause key would still be ignored; losing the focus is not held back by that
  // guard.
  w.menu(3);
  // The key press and the focus loss arrive in one send, so the press must not reach the tank
  // before the pause does.
  w.send({InputEvent::keyDown(Key::Up), InputEvent::focusLost()});
  EXPECT_TRUE(w.reader->isGamePause);
  EXPECT_EQ(InputWorld::took(w.p1), "") << "the key let go with the focus moves nothing";
}
