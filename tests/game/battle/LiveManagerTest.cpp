/*
 * Checks the label that shows the remaining lives, on a bare world without a level: the number it
 * writes, and a blink that has to end with the label visible.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/battle/LiveManager.h"

namespace {

struct LiveManagerTest : ::testing::Test {
  vx::World world;
  vx::Label* label = nullptr;
  LiveManager* lives = nullptr;

  LiveManagerTest() {
    vx::Object* o = world.create("Lives");
    label = o->add<vx::Label>();
    lives = o->add<LiveManager>();
    // The first frame gives the component its start, after which the label reads "3".
    world.stepFrames(1);
  }
};

TEST_F(LiveManagerTest, ShowsTheNumberGivenIncludingZero) {
  EXPECT_EQ(label->text(), "3");
  lives->SetLiveNum(0);
  EXPECT_EQ(label->text(), "0");
  EXPECT_EQ(lives->liveNum, 0);
}

TEST_F(LiveManagerTest, BlinkEndsVisibleAndTwoBlinksStopTogether) {
  lives->Flip();
  lives->Flip();
  bool wasHidden = false;
  for (int frame = 0; frame < 60; ++frame) {
    world.stepFrames(1);
    wasHidden = wasHidden || !label->visible();
  }
  EXPECT_TRUE(wasHidden);
  EXPECT_TRUE(label->visible());
  // Both blinks must have ended by now, with no timer left that could hide the label again.
  EXPECT_FALSE(lives->isInvoking());
}

}  // namespace
