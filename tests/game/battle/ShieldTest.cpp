/*
 * Steps a world frame by frame to check that a shield removes its object when its time runs out,
 * and not if it was never started.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/battle/Shield.h"

namespace {

TEST(Shield, RemovesItselfWhenItsTimeIsUp) {
  vx::World world;
  vx::Object* ring = world.create("Shield");
  ring->add<Shield>()->createShield(3);
  const vx::Ref<vx::Object> ref = ring;
  // Three seconds at 30 frames a second end at frame 90, so frames 89 and 91 bracket it.
  world.stepFrames(89);
  EXPECT_TRUE(ref);
  world.stepFrames(2);
  EXPECT_FALSE(ref);
}

TEST(Shield, NeverTurnedOnStays) {
  vx::World world;
  const vx::Ref<vx::Object> ref = world.create("Shield");
  ref->add<Shield>();
  world.stepFrames(300);
  EXPECT_TRUE(ref);
}

}  // namespace
