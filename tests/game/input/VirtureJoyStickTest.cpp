#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouting.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/input/VirtureJoyStick.h"
#include "tests/game/input/InputTestSupport.h"

namespace {

using input_test::InputWorld;
using vx::InputEvent;
using vx::Vec2;

// A 200 x 200 pad with its pivot in the middle, centred at screen (300, 300) of a 1280 x 720
// screen (one canvas unit a pixel), and its knob as first child.
struct JoyStickTest : ::testing::Test {
  InputWorld w{1};
  VirtureJoyStick* stick = nullptr;

  JoyStickTest() {
    vx::routePointersToUi(w.world);
    vx::Object* canvas = w.world.create("canvas");
    canvas->add<vx::Canvas>();
    vx::Object* pad = w.world.create("JoyStick", canvas);
    pad->add<vx::RectLayout>(Vec2{200, 200}, Vec2{300, 300}, Vec2{0, 0});
    pad->add<vx::Image>("touch_joystick_base");
    stick = pad->add<VirtureJoyStick>();
    vx::Object* knob = w.world.create("Knob", pad);
    knob->add<vx::RectLayout>(Vec2{80, 80});
    knob->add<vx::Image>("touch_joystick_knob")->setCatchesPointer(false);
    w.frames(1);
  }
  // A finger at a point of the pad given from its pivot with y up, as the input model gets it
  // (origin bottom-left, y up).
  static Vec2 at(Vec2 local) { return {300 + local.x, 720 - 300 + local.y}; }
};

TEST_F(JoyStickTest, TheFingersOffsetGivesTheDirectionAndTheKnobFollowsAtAThird) {
  struct Case {
    Vec2 local;
    Vec2 input;
    const char* direction;
  };
  const Case cases[] = {
      {{60, -40}, {0.6f, -0.4f}, "RIGHT"},
      {{30, 30}, {0.3f, 0.3f}, "UP"},      // a tie goes to the vertical
      {{0, 0}, {0, 0}, "DOWN"},            // the pivot itself
      {{-20, -90}, {-0.2f, -0.9f}, "DOWN"},
      {{-500, 100}, {-5, 1}, "LEFT"},      // far outside the pad: not clamped
  };
  w.send({InputEvent::pointerDown(1, at({1, 1}))});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    w.send({InputEvent::pointerMove(1, at(c.local))});
    EXPECT_NEAR(stick->GetInputDirection().x, c.input.x, 1e-5);
    EXPECT_NEAR(stick->GetInputDirection().y, c.input.y, 1e-5);
    EXPECT_NEAR(stick->knobPosition().x, c.input.x * 200 / 3, 1e-3);
    EXPECT_NEAR(stick->knobPosition().y, c.input.y * 200 / 3, 1e-3);
    EXPECT_EQ(stick->direction, c.direction);
  }
  EXPECT_NEAR(stick->knobPosition().x, -333.33, 0.01);  // the knob has left the pad
}

TEST_F(JoyStickTest, WhileHeldPlayerOneMovesEveryFrameAndTheReleaseLetsGo) {
  w.send({InputEvent::pointerDown(1, at({60, -40}))});
  EXPECT_TRUE(stick->isSelected);
  EXPECT_EQ(InputWorld::took(w.p1), "RIGHT");
  w.frames(1);
  EXPECT_EQ(InputWorld::took(w.p1), "RIGHT");
  EXPECT_EQ(InputWorld::took(w.p2), "");

  w.send({InputEvent::pointerUp(1, at({60, -40}))});
  EXPECT_FALSE(stick->isSelected);
  EXPECT_EQ(stick->direction, "");
  EXPECT_EQ(stick->strPrevDir, "RIGHT");
  EXPECT_EQ(stick->GetInputDirection(), (Vec2{0, 0}));
  EXPECT_EQ(stick->knobPosition(), (Vec2{0, 0}));
  InputWorld::took(w.p1);
  w.frames(1);
  EXPECT_EQ(InputWorld::took(w.p1), "");
}

TEST_F(JoyStickTest, HoldingItWhilePausedEndsThePauseAndTheTankMovesInTheFrameAfter) {
  w.reader->OnPauseImplementation();
  w.send({InputEvent::pointerDown(1, at({0, 50}))});
  EXPECT_FALSE(w.reader->isGamePause);
  EXPECT_EQ(InputWorld::took(w.p1), "");
  w.frames(1);
  EXPECT_EQ(InputWorld::took(w.p1), "UP");
}

TEST_F(JoyStickTest, ADragWithoutSelectionChangesNothingAndAHeldPadWithoutADragMovesNothing) {
  stick->OnDrag({350, 300});
  EXPECT_EQ(stick->direction, "");
  EXPECT_EQ(stick->GetInputDirection(), (Vec2{0, 0}));
  stick->Selected();
  w.frames(2);
  EXPECT_EQ(InputWorld::took(w.p1), "");
}

}  // namespace
