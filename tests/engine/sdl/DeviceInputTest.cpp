/*
 * Tests the way from SDL events to the input model: pads, keys, mouse and touch. A test changes a
 * virtual joystick or builds an event by hand, and frame() passes SDL's waiting events to the
 * devices and steps the world, after which the input can be asked. Pads are numbered from 1 and
 * keep their slot while others come and go. SDL is started once for all these tests, so each must
 * leave no joystick or event behind.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdl/DeviceInput.h"

namespace {

using vx::InputEvent;
using vx::JoystickButton;
using vx::Key;
using vx::Vec2;

// Virtual joysticks stand in for real pads: SDL announces, maps and removes them like devices.
struct DeviceInputTest : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }

  vx::World world;
  // The order of these three fields matters: the input belongs to the world, and the devices write
  // into the input.
  vx::Input& input = world.service<vx::Input>();
  vx::sdl::DeviceInput devices{input};

  ~DeviceInputTest() override {
    // Goes from the last index down, because removing a device moves the ones after it to lower
    // indices.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    // Removing the pads queues events of its own, which the next test must not receive.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Hands SDL's waiting events to the devices, then runs one frame so the input model applies them.
  void frame() {
    // Virtual buttons and axes turn into events on this update, so it has to come before the
    // polling.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) devices.handle(e);
    world.step(1.0f / 30);
  }
  static int attachPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
    // Six axes, fifteen buttons and one hat, enough for the buttons and sticks of SDL's standard
    // layout.
    return SDL_JoystickAttachVirtual(type, 6, 15, 1);
  }
  static SDL_Joystick* joystickAt(int deviceIndex) {
    // Finds only joysticks that are already open. The devices open them on the event that
    // announces them, so frame() must run before this is asked.
    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
    return j;
  }
  static SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
};

TEST_F(DeviceInputTest, AGamepadPluggedInDuringTheRunReportsOnTheStandardLayout) {
  const int index = attachPad();
  ASSERT_GE(index, 0) << SDL_GetError();
  frame();
  ASSERT_TRUE(input.connected(1));
  EXPECT_FALSE(input.joystickName(1).empty());
  EXPECT_EQ(input.joystickNames().size(), 1u);

  SDL_Joystick* j = joystickAt(index);
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, 1);
  // SDL counts a stick pushed up as negative; the game's vertical axis has up as +1.
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // stick pushed up
  frame();
  EXPECT_TRUE(input.pressed(JoystickButton{1, 0}));  // fire
  EXPECT_TRUE(input.pressed(JoystickButton{1, 9}));  // pause
  EXPECT_FLOAT_EQ(input.axis("Vertical J1"), 1.0f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
  // A press lasts one frame. With the button still down, the next frame reports it as held and no
  // longer as pressed.
  frame();
  EXPECT_FALSE(input.pressed(JoystickButton{1, 0}));
  EXPECT_TRUE(input.held(JoystickButton{1, 0}));

  // The stick is centred first, so the direction read below can come from the D-pad alone.
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal J1"), -1.0f);
  EXPECT_FLOAT_EQ(input.axis("Vertical J1"), 0.0f);
  EXPECT_TRUE(input.held(JoystickButton{1, vx::pad::DpadLeft}));
}

TEST_F(DeviceInputTest, UnpluggingAPadLetsGoOfItAndLeavesTheOtherPadsInTheirSlots) {
  const int first = attachPad();
  const int second = attachPad();
  frame();
  ASSERT_TRUE(input.connected(1));
  ASSERT_TRUE(input.connected(2));
  SDL_JoystickSetVirtualButton(joystickAt(first), SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystickAt(first), SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // The pad has fire down and the stick to the right when it is pulled out, and no release will
  // follow from it.
  frame();
  ASSERT_TRUE(input.held(JoystickButton{1, 0}));

  SDL_JoystickDetachVirtual(first);
  frame();
  EXPECT_FALSE(input.connected(1));
  EXPECT_FALSE(input.held(JoystickButton{1, 0}));  // no fire held forever
  EXPECT_FLOAT_EQ(input.axis("Horizontal J1"), 0.0f);  // the tank stands
  EXPECT_TRUE(input.connected(2));
  // The empty name keeps the first slot in the list, so the second pad is still number 2.
  EXPECT_EQ(input.joystickNames(), (std::vector<std::string>{"", input.joystickName(2)}));
  (void)second;

  attachPad();
  frame();
  EXPECT_TRUE(input.connected(1));  // a new pad takes the free slot
}

TEST_F(DeviceInputTest, AJoystickWithoutAMappingKeepsItsOwnNumbersAndItsHatIsTheDpad) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 16, 1);
  ASSERT_GE(index, 0);
  // With a mapping the numbers would be translated, and this test is about a joystick that has
  // none.
  if (SDL_IsGameController(index)) GTEST_SKIP() << "this SDL maps every virtual joystick";
  frame();
  SDL_Joystick* j = joystickAt(index);
  SDL_JoystickSetVirtualButton(j, 7, 1);
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_DOWN);
  frame();
  EXPECT_TRUE(input.pressed(JoystickButton{1, 7}));
  EXPECT_FLOAT_EQ(input.axis("Vertical J1"), -1.0f);

  // Its buttons 11 to 14 are only buttons: they do not steer over the hat.
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_LEFT);
  // On a mapped pad this number means D-pad up. Here the vertical axis must stay at 0 while the
  // hat goes on steering left.
  SDL_JoystickSetVirtualButton(j, vx::pad::DpadUp, 1);
  frame();
  EXPECT_TRUE(input.held(JoystickButton{1, vx::pad::DpadUp}));
  EXPECT_FLOAT_EQ(input.axis("Horizontal J1"), -1.0f);
  EXPECT_FLOAT_EQ(input.axis("Vertical J1"), 0.0f);
  // Letting go of the button must not wipe out the hat's direction either.
  SDL_JoystickSetVirtualButton(j, vx::pad::DpadUp, 0);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal J1"), -1.0f);
}

TEST_F(DeviceInputTest, KeysArriveByPositionOnceAPressAndFocusLossLetsGo) {
  devices.handle(key(SDL_KEYDOWN, SDL_SCANCODE_W));
  devices.handle(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  frame();
  EXPECT_TRUE(input.pressed(Key::W));
  EXPECT_TRUE(input.held(Key::Up));
  // A repeat must not count as a second press, yet the key stays held.
  devices.handle(key(SDL_KEYDOWN, SDL_SCANCODE_W, true));  // auto-repeat
  frame();
  EXPECT_FALSE(input.pressed(Key::W));
  EXPECT_TRUE(input.held(Key::W));

  // No key-up events follow a lost focus here, so the devices themselves have to release both
  // keys.
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  devices.handle(lost);
  frame();
  EXPECT_FALSE(input.held(Key::W));
  EXPECT_FALSE(input.held(Key::Up));
}

TEST_F(DeviceInputTest, PointersLandInTheGameRectangleCountedFromItsBottomLeft) {
  // A 1600 x 900 window on a screen with two pixels a point: the game sits inside bars.
  const auto viewport = vx::sdl::fitViewport({3200, 1800}, {768, 432});
  devices.setMapping({2, 2}, {3200, 1800}, viewport);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  // In window points: at two pixels a point, (100, 50) is pixel (200, 100), which the checks below
  // use.
  down.button.x = 100;
  down.button.y = 50;
  devices.handle(down);
  SDL_Event touchMouse = down;
  touchMouse.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: ignored
  devices.handle(touchMouse);
  SDL_Event finger{};
  // SDL's finger ids can be any number; the input model gives this finger the id 1, beside the
  // mouse's own.
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  // Finger positions are fractions of the window, so one half each way is its middle, and the
  // middle of the game as well.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  devices.handle(finger);
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  const Vec2 mouse = input.findTouch(vx::kMousePointer)->position;
  EXPECT_FLOAT_EQ(mouse.x, 200 - viewport.area.x);
  // The window counts rows from the top and the game from the bottom: take off the bar above, then
  // subtract from the game's height.
  EXPECT_FLOAT_EQ(mouse.y, viewport.area.h - (100 - viewport.area.y));
  const auto* touch = input.findTouch(1);
  ASSERT_NE(touch, nullptr);
  EXPECT_FLOAT_EQ(touch->position.x, viewport.area.w / 2);
  EXPECT_FLOAT_EQ(touch->position.y, viewport.area.h / 2);
}

}  // namespace
