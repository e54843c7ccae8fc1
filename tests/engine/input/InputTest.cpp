/*
 * Feeds hand-made events to Input and checks the state a game would read in each frame: keys, pad
 * buttons, named axes, touches, focus and rumble. Events wait in a queue until the world steps a
 * frame, which turns them into that frame's state; pressed and released last for that one frame,
 * held lasts until something lets go. The order of frames in a test therefore matters, and an
 * empty frame is often there just to let such a one-frame state pass. Pad events count only after
 * a connect for that slot.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using vx::InputEvent;
using vx::JoystickButton;
using vx::Key;
using vx::TouchPhase;

struct InputTest : ::testing::Test {
  vx::World world;
  // Bound to the world's own service, so world must stay declared above it: members are built in
  // order of declaration.
  vx::Input& input = world.service<vx::Input>();

  // Queues the events and runs one frame, so they are this frame's input.
  void frame(std::initializer_list<InputEvent> events = {}) {
    for (const auto& e : events) input.queue(e);
    world.stepFrames(1);
  }
};

TEST_F(InputTest, KeyIsPressedInExactlyOneFrameHeldUntilReleased) {
  frame({InputEvent::keyDown(Key::Left)});
  EXPECT_TRUE(input.pressed(Key::Left));
  EXPECT_TRUE(input.held(Key::Left));
  EXPECT_FALSE(input.pressed(Key::Right));

  // Lets the first press pass. The repeat in the next frame is then the only thing that could set
  // pressed again.
  frame();
  frame({InputEvent::keyDown(Key::Left)});  // a repeat while held is no new press
  EXPECT_FALSE(input.pressed(Key::Left));
  EXPECT_TRUE(input.held(Key::Left));
  EXPECT_FALSE(input.released(Key::Left));

  frame({InputEvent::keyUp(Key::Left)});
  EXPECT_TRUE(input.released(Key::Left));
  EXPECT_FALSE(input.held(Key::Left));
  frame();
  EXPECT_FALSE(input.released(Key::Left));
}

TEST_F(InputTest, TapInsideOneFrameIsPressedAndReleased) {
  // Held shows the state after both events, while pressed and released remember that each
  // happened. A game that polls once per frame would miss the tap if it looked at held.
  frame({InputEvent::keyDown(Key::Escape), InputEvent::keyUp(Key::Escape)});
  EXPECT_TRUE(input.pressed(Key::Escape));
  EXPECT_TRUE(input.released(Key::Escape));
  EXPECT_FALSE(input.held(Key::Escape));
  EXPECT_TRUE(input.anyKeyPressed());
  frame();
  EXPECT_FALSE(input.pressed(Key::Escape));
  EXPECT_FALSE(input.anyKeyPressed());
}

TEST_F(InputTest, EventsQueuedDuringAFrameCountFromTheNext) {
  frame();
  input.queue(InputEvent::keyDown(Key::Space));
  // Queuing alone changes nothing, so all code that runs in one frame sees the same input.
  EXPECT_FALSE(input.held(Key::Space));
  frame();
  EXPECT_TRUE(input.pressed(Key::Space));
}

TEST_F(InputTest, FocusLossLetsGoOfEverything) {
  // One of each kind that can be held down: key, pad button and pointer.
  frame({InputEvent::connect(1, "Pad"), InputEvent::keyDown(Key::L), InputEvent::buttonDown(1, 0),
         InputEvent::pointerDown(vx::kMousePointer, {5, 5})});
  frame({InputEvent::focusLost()});
  // The touch is still listed, as Ended, so that whoever follows it gets to see its end.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(input.held(Key::L));
  EXPECT_TRUE(input.released(Key::L));
  EXPECT_FALSE(input.held(JoystickButton{1, 0}));
  // Losing focus lets go of the buttons but does not unplug the pad.
  EXPECT_TRUE(input.connected(1));
  EXPECT_TRUE(input.focusLost());
  frame();
  EXPECT_FALSE(input.focusLost()) << "told in one frame only";
}

TEST_F(InputTest, RumbleReachesTheBackendForConnectedPadsOnly) {
  struct Call {
    int joystick;
    float strength;
    int ms;
  };
  std::vector<Call> calls;
  EXPECT_FALSE(input.rumble(1, 1, 100)) << "no backend";
  // The callback's result is what rumble returns, so a pad without motors answers false although
  // the backend was asked.
  input.setRumbler([&](int j, float s, int ms) {
    calls.push_back({j, s, ms});
    return j == 1;  // the second pad has no motors
  });
  frame({InputEvent::connect(1, "Pad"), InputEvent::connect(2, "Plain pad")});
  EXPECT_TRUE(input.rumble(1, 1.5f, 200));
  EXPECT_FALSE(input.rumble(2, 0.5f, 200));
  EXPECT_FALSE(input.rumble(3, 0.5f, 200)) << "not connected";
  EXPECT_FALSE(input.rumble(1, 0.5f, 0)) << "no time";
  // Only pads 1 and 2 got through. The unconnected pad and the call of 0 ms were turned down
  // before the backend.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].strength, 1.0f) << "strength is held to 0..1";
  EXPECT_EQ(calls[1].joystick, 2);
}

TEST_F(InputTest, JoystickButtonQueries) {
  frame({InputEvent::connect(1, "A"), InputEvent::connect(2, "B"), InputEvent::buttonDown(2, 9)});
  // One expected value serves both queries: in the frame of the press, pressed and held agree.
  struct Case {
    JoystickButton button;
    bool pressed;
  } cases[] = {
      {{2, 9}, true},
      {{vx::kAnyJoystick, 9}, true},
      {{1, 9}, false},
      {{2, 8}, false},
      {JoystickButton::none(), false},
      {{9, 9}, false},   // no such slot
      {{2, 20}, false},  // no such button
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "joystick " << c.button.joystick << " button " << c.button.button);
    EXPECT_EQ(input.pressed(c.button), c.pressed);
    EXPECT_EQ(input.held(c.button), c.pressed);
  }
  EXPECT_TRUE(input.anyKeyPressed());
}

TEST_F(InputTest, DisconnectReleasesEverythingThePadHeld) {
  // The spaces around the first name are kept as given; trimming is left to the reader of the
  // names.
  frame({InputEvent::connect(1, " Pad one "), InputEvent::connect(2, "Pad two"), InputEvent::connect(3, "Pad three")});
  frame({InputEvent::buttonDown(2, 0), InputEvent::axis(2, vx::pad::LeftX, 1.0f)});
  ASSERT_TRUE(input.held(JoystickButton{2, 0}));

  frame({InputEvent::disconnect(2)});
  // The pad sends no button up or axis zero when it is unplugged, so the disconnect itself has to
  // do both.
  EXPECT_FALSE(input.held(JoystickButton{2, 0}));
  EXPECT_TRUE(input.released(JoystickButton{2, 0}));
  EXPECT_EQ(input.axis("Horizontal J2"), 0.0f);
  EXPECT_FALSE(input.connected(2));
  // The empty name keeps pad three at index 2. Without it the later pads would seem to change
  // slot.
  EXPECT_EQ(input.joystickNames(), (std::vector<std::string>{" Pad one ", "", "Pad three"}));

  // Late events of the unplugged pad change nothing.
  vx::log::setQuiet(true);
  frame({InputEvent::buttonDown(2, 0)});
  vx::log::setQuiet(false);
  EXPECT_FALSE(input.held(JoystickButton{2, 0}));

  frame({InputEvent::disconnect(3)});
  // Empty names at the end are dropped. With 3 gone, slot 2 is at the end as well, and the list
  // shrinks from three names to one.
  EXPECT_EQ(input.joystickNames(), (std::vector<std::string>{" Pad one "}));
}

TEST_F(InputTest, NamedAxesFollowTheStandardTable) {
  frame({InputEvent::connect(1, "A"), InputEvent::connect(2, "B")});
  struct Case {
    int joystick, axis;
    float raw;
    const char* name;
    float expected;
  } cases[] = {
      {1, vx::pad::LeftX, 0.5f, "Horizontal J1", 0.5f},
      {1, vx::pad::LeftY, -1.0f, "Vertical J1", 1.0f},  // raw y grows down; named up is positive
      {1, vx::pad::DpadY, 1.0f, "Vertical J1", -1.0f},
      {2, vx::pad::DpadX, -1.0f, "Horizontal J2", -1.0f},
      {2, vx::pad::LeftX, 0.7f, "Horizontal J1", 0.0f},  // another pad's stick
      {2, vx::pad::LeftX, 0.7f, "Horizontal", 0.7f},     // any pad
      {1, vx::pad::RightX, 1.0f, "Horizontal J1", 0.0f},
      {1, vx::pad::LeftX, 3.0f, "Horizontal J1", 1.0f},  // clamped
  };
  // Each row sets one raw axis, reads one name, then sets the axis back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame({InputEvent::axis(c.joystick, c.axis, c.raw)});
    EXPECT_FLOAT_EQ(input.axis(c.name), c.expected);
    // Without this, values would carry over: the stick's -1 on LeftY would still be there when the
    // next row tests DpadY for the same name.
    frame({InputEvent::axis(c.joystick, c.axis, 0)});
  }
}

TEST_F(InputTest, StrongestSourceOfAnAxisWins) {
  frame({InputEvent::connect(1, "A"), InputEvent::connect(3, "C")});
  // Strongest means largest in size, whatever the sign. For pad 1 it is -1 against 0.2, and over
  // all pads -1 against 0.2 and 0.6. A sum would give -0.8 and -0.2, the largest signed value 0.2
  // and 0.6.
  frame({InputEvent::axis(1, vx::pad::LeftX, 0.2f), InputEvent::axis(1, vx::pad::DpadX, -1.0f),
         InputEvent::axis(3, vx::pad::LeftX, 0.6f)});
  EXPECT_FLOAT_EQ(input.axis("Horizontal J1"), -1.0f);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1.0f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for other levels.
  vx::log::setSink([&](vx::log::Level level, std::string_view) { warnings += level == vx::log::Level::Warn; });
  vx::log::setQuiet(true);
  EXPECT_EQ(input.axis("Horizontal J9"), 0.0f);
  EXPECT_EQ(input.axis("Horizontal J9"), 0.0f);
  // The sink refers to the local counter, so it must be taken out before the test returns.
  vx::log::setSink({});
  vx::log::setQuiet(false);
  EXPECT_EQ(warnings, 1);
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  frame({InputEvent::pointerDown(1, {10, 20})});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);

  // Touch 1 goes from x 10 to 15, which gives the delta of 5.
  frame({InputEvent::pointerMove(1, {15, 20}), InputEvent::pointerDown(2, {50, 50})});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).delta, (vx::Vec2{5, 0}));
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);

  frame({InputEvent::pointerUp(1, {15, 20})});
  // Looked up by id here, so the check does not depend on the order in which touches are listed.
  EXPECT_EQ(input.findTouch(1)->phase, TouchPhase::Ended);
  // Finger 2 had no event in this frame, which is what makes it Stationary.
  EXPECT_EQ(input.findTouch(2)->phase, TouchPhase::Stationary);

  frame();
  // An ended touch is listed for one frame and gone in the next.
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.findTouch(1), nullptr);
}

TEST_F(InputTest, TapInsideOneFrameBeginsThenEndsNextFrame) {
  std::vector<vx::PointerEvent> seen;
  input.setPointerSink([&](vx::PointerEvent e) { seen.push_back(e); });
  // A touch has one phase per frame, so a down and an up in the same frame cannot both show. The
  // up is kept back and gives Ended in the next frame.
  frame({InputEvent::pointerMove(vx::kMousePointer, {1, 1}),  // hover: for the UI only
         InputEvent::pointerDown(vx::kMousePointer, {3, 4}), InputEvent::pointerUp(vx::kMousePointer, {3, 4})});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, (vx::Vec2{3, 4}));
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touchCount(), 0);

  ASSERT_EQ(seen.size(), 3u);  // the UI gets them at once, in order
  EXPECT_EQ(seen[0].action, vx::PointerAction::Move);
  EXPECT_EQ(seen[1].action, vx::PointerAction::Down);
  EXPECT_EQ(seen[2].action, vx::PointerAction::Up);
}

// --- bounds: a flood of touches costs constant work per event ---

TEST_F(InputTest, AtMostTenTouchesAreHeldAndTheRestIgnoredUntilOneLifts) {
  // All of them are queued before a single frame runs. The first ten ids take the places, and the
  // others leave no trace.
  for (int id = 1; id <= 20'000; ++id) input.queue(InputEvent::pointerDown(id, {1, 1}));
  frame();
  ASSERT_EQ(input.touchCount(), static_cast<int>(vx::Input::kMaxTouches));
  EXPECT_NE(input.findTouch(10), nullptr);
  EXPECT_EQ(input.findTouch(11), nullptr);
  // Finger 11 was never taken in, so its move and up do nothing. Finger 3 does lift and frees a
  // place, though it is still listed as Ended in this frame.
  frame({InputEvent::pointerMove(11, {5, 5}), InputEvent::pointerUp(11, {5, 5}), InputEvent::pointerUp(3, {1, 1})});
  // The place is free by now, so a new down of finger 11 starts an ordinary touch and the count is
  // back at the limit.
  frame({InputEvent::pointerDown(11, {7, 7})});
  ASSERT_NE(input.findTouch(11), nullptr);
  EXPECT_EQ(input.findTouch(11)->phase, TouchPhase::Began);
  EXPECT_EQ(input.touchCount(), static_cast<int>(vx::Input::kMaxTouches));
}

TEST_F(InputTest, AStormOfTapsOfOneFingerComesDownToWhereItEnds) {
  const struct {
    int taps;
    bool endsDown;
  } cases[] = {{100'000, false}, {100'000, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.taps) + (c.endsDown ? " ending down" : " ending up"));
    // Every tap has its own x, so a stale one left behind would show in the position checked
    // below.
    for (int i = 0; i < c.taps; ++i) {
      input.queue(InputEvent::pointerDown(5, {float(i), 0}));
      input.queue(InputEvent::pointerUp(5, {float(i), 0}));
    }
    if (c.endsDown) input.queue(InputEvent::pointerDown(5, {9, 9}));
    // A waiting event may need a frame of its own. Two frames for each one that can wait, and two
    // to spare, are enough to empty the queue however many taps came in.
    for (int f = 0; f < 2 * static_cast<int>(vx::Input::kMaxWaitingPerTouch) + 2; ++f) frame();
    const vx::Touch* t = input.findTouch(5);
    if (c.endsDown) {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->position, (vx::Vec2{9, 9}));
      // Both the touch and the input carry over to the next case. Lift the finger and let its
      // Ended frame pass, so that case starts without it.
      frame({InputEvent::pointerUp(5, {9, 9})});
      frame();
      frame();
    } else {
      // The text after << is built only when the check fails, and t is not null then.
      EXPECT_EQ(t, nullptr) << "still " << static_cast<int>(t->phase);
    }
  }
}

TEST(KeyNames, EveryKeyHasItsOwnName) {
  // Relies on the keys being numbered from 0 without gaps. If two keys shared a name, the lookup
  // could return just one of them and the other would fail.
  for (int i = 0; i < vx::kKeyCount; ++i) {
    const auto key = static_cast<Key>(i);
    EXPECT_EQ(vx::keyFromName(vx::keyName(key)), key) << vx::keyName(key);
  }
  EXPECT_EQ(vx::keyName(Key::Back), "Back");
  // Names are matched with their case: "Left" is a key, "left" is not.
  EXPECT_FALSE(vx::keyFromName("left").has_value());
}

}  // namespace
