/*
 * Drives the on-screen controls with raw pointer events and looks at what reaches the tank and the
 * pause state. controlsFor puts the reader under a canvas and adds the controls to it, and
 * centreOf then gives the point to press. The tests that press something run one frame in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouting.h"
#include "engine/ui/RectLayout.h"
#include "game/input/PlayerControls.h"
#include "game/progress/StoreKeys.h"
#include "tests/game/input/InputTestSupport.h"

namespace {

using input_test::InputWorld;
using vx::InputEvent;
using vx::Vec2;

// The reader's object stretched over a 1280 x 720 canvas, as the level scenes lay it out.
vx::Object* controlsFor(InputWorld& w) {
  vx::routePointersToUi(w.world);
  vx::Object* canvas = w.world.create("Tool-Canvas");
  canvas->add<vx::Canvas>();
  w.reader->object().setParent(canvas, false);
  w.reader->object().add<vx::RectLayout>()->stretch();
  return player_controls::addPlayerControls(w.world, *w.reader);
}

// The centre of a control as the input model counts (origin bottom-left).
Vec2 centreOf(const vx::Object* o) {
  const vx::Rect r = o->get<vx::RectLayout>()->rect();
  // The rectangle counts y downwards from the top, so a centre at y 620 becomes 100 for the input
  // model.
  return {r.center().x, 720 - r.center().y};
}

TEST(PlayerControls, HiddenWithoutATouchScreenShownWithOneOrWhenTheSettingAsks) {
  {
    InputWorld w(1);
    EXPECT_FALSE(controlsFor(w)->activeSelf());
  }
  {
    InputWorld w(1);
    // Set before controlsFor, since visibility is checked straight after it with no frame in
    // between.
    w.input.setTouchScreenPresent(true);
    EXPECT_TRUE(controlsFor(w)->activeSelf());
  }
  {
    InputWorld w(1);
    game::keys::write(w.context.store(), game::keys::kTouchControls, 1);
    EXPECT_TRUE(controlsFor(w)->activeSelf());
    game::keys::remove(w.context.store(), game::keys::kTouchControls);
  }
}

TEST(PlayerControls, TheFireButtonFiresWhileHeldAndThePauseButtonPauses) {
  InputWorld w(1);
  w.input.setTouchScreenPresent(true);
  controlsFor(w);
  w.frames(1);
  ASSERT_TRUE(w.reader->fireButton);
  ASSERT_TRUE(w.reader->pauseButton);

  const Vec2 fire = centreOf(w.reader->fireButton.get());
  w.send({InputEvent::pointerDown(2, fire)});
  EXPECT_TRUE(w.p1->isFire);
  // Three frames without new events: the finger counts as held until its pointerUp arrives.
  w.frames(3);
  EXPECT_TRUE(w.p1->isFire);
  w.send({InputEvent::pointerUp(2, fire)});
  EXPECT_FALSE(w.p1->isFire);

  const Vec2 pause = centreOf(w.reader->pauseButton.get());
  w.send({InputEvent::pointerDown(1, pause)});
  w.send({InputEvent::pointerUp(1, pause)});
  EXPECT_TRUE(w.reader->isGamePause);
}

TEST(PlayerControls, TheJoystickDrivesPlayerOne) {
  InputWorld w(1);
  w.input.setTouchScreenPresent(true);
  vx::Object* root = controlsFor(w);
  w.frames(1);
  vx::Object* pad = root->findChild("JoyStick");
  ASSERT_NE(pad, nullptr);
  const Vec2 centre = centreOf(pad);
  // 50 to the left outweighs 10 up, so the larger offset decides and the tank goes LEFT.
  w.send({InputEvent::pointerDown(3, {centre.x - 50, centre.y + 10})});
  EXPECT_EQ(InputWorld::took(w.p1), "LEFT");
}

}  // namespace
