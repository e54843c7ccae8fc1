/*
 * Checks how an animator picks a state from a table, how game time turns into frames, and how both
 * reach the sprite on the same object. Most tests set parameters, step the world and then read the
 * state, frame or normalized time; two call advance directly with chosen seconds instead, so no
 * world step is involved. A world step here lasts 1/30 s, and the expected frames are worked out
 * from that. The last part covers an animator created while the world is still calling its
 * services.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"

namespace {

using Op = vx::AnimCondition::Op;

// A tank's table: the level picks the sheet, moving picks the animated rows.
std::vector<vx::AnimState> tankStates() {
  // The order of rows matters, because the first row whose conditions all hold wins. With isMoving
  // 1 and tankLevel 2 both "moving2" and "moving" match, so the narrower row has to stand first.
  // "idle" has no conditions and matches everything; placed any higher it would hide the rows
  // below it.
  return {
      {"moving2", "tank", 4, 2, 10, true, "", {{"isMoving", Op::Equal, 1}, {"tankLevel", Op::GreaterOrEqual, 2}}},
      {"moving", "tank", 0, 2, 10, true, "", {{"isMoving", Op::Equal, 1}}},
      {"idle2", "tank", 4, 1, 0, true, "", {{"tankLevel", Op::GreaterOrEqual, 2}}},
      {"idle", "tank", 0, 1, 0, true, "", {}},
  };
}

// Members are initialised in the order they are declared, so the world must stay above the object
// and the object above its components.
struct AnimatorFixture : ::testing::Test {
  vx::World world;
  vx::Object* tank = world.create("tank");
  vx::Sprite* sprite = tank->add<vx::Sprite>();
  vx::Animator* anim = tank->add<vx::Animator>(tankStates());
};

TEST_F(AnimatorFixture, ParametersChooseTheFirstMatchingState) {
  struct Case {
    bool moving;
    int level;
    const char* state;
  } cases[] = {{false, 1, "idle"}, {true, 1, "moving"}, {false, 3, "idle2"}, {true, 2, "moving2"}, {false, 0, "idle"}};
  for (const auto& c : cases) {
    anim->setBool("isMoving", c.moving);
    anim->setInt("tankLevel", c.level);
    // Setting a parameter is followed by a step before the state is read, since the step is where
    // the choice is made.
    world.stepFrames(1);
    EXPECT_EQ(anim->currentState(), c.state) << c.moving << " " << c.level;
  }
}

TEST_F(AnimatorFixture, FramesFollowGameTimeAndReachTheSprite) {
  anim->setBool("isMoving", true);
  world.stepFrames(1);  // enters "moving" and plays one frame's time
  EXPECT_EQ(sprite->name(), "tank");
  EXPECT_EQ(sprite->frame(), 0);
  world.stepFrames(3);  // 4/30 s at 10 fps: second frame
  // 4/30 s at 10 frames a second is 1.33 frames, so index 1.
  EXPECT_EQ(sprite->frame(), 1);
  world.stepFrames(3);  // 7/30 s: looped back to the first
  // 7/30 s is 2.33 frames, and 2 wraps to index 0 in a state of two frames.
  EXPECT_EQ(sprite->frame(), 0);
  world.setTimeScale(0);
  world.stepFrames(5);
  EXPECT_EQ(sprite->frame(), 0) << "a time scale of 0 freezes animation";
}

TEST_F(AnimatorFixture, PlayHoldsUntilTheConditionsChooseDifferently) {
  // The new row goes behind "idle", which already matches everything, so the conditions can't
  // reach it and only play can.
  anim->addState({"explode", "boom", 0, 3, 10, false, "", {}});
  world.stepFrames(1);
  ASSERT_TRUE(anim->play("explode"));
  world.stepFrames(2);
  EXPECT_EQ(anim->currentState(), "explode") << "the unchanged choice (idle) does not take over";
  // This changes the choice from "idle" to "moving", and a changed choice is what ends a played
  // state.
  anim->setBool("isMoving", true);
  world.stepFrames(1);
  EXPECT_EQ(anim->currentState(), "moving");
  EXPECT_FALSE(anim->play("no such state"));
}

TEST(Animator, NormalizedTimeCountsPlaysForLoopingAndOneShotStates) {
  vx::World world;
  auto* anim = world.create("fx")->add<vx::Animator>(std::vector<vx::AnimState>{
      {"loop", "boom", 0, 3, 10, true, "", {{"once", Op::Equal, 0}}},
      {"once", "boom", 0, 3, 10, false, "", {{"once", Op::Equal, 1}}}});
  // 0.45 s at 10 frames a second is 4.5 frames. Over the 3 frames of one play that is 1.5 plays,
  // and frame 4 wraps to index 1.
  anim->advance(0.45f);
  EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-4) << "a looping state keeps counting past 1";
  EXPECT_EQ(anim->frame(), 1);
  anim->setBool("once", true);
  // The switch to "once" starts its time from zero: 6 frames over 3 make 2.0 plays, with nothing
  // carried over from the 1.5 of the looping state. The time runs on past the end while the frame
  // stays at the last index, 2.
  anim->advance(0.6f);
  EXPECT_EQ(anim->currentState(), "once");
  EXPECT_NEAR(anim->normalizedTime(), 2.0f, 1e-4);
  EXPECT_EQ(anim->frame(), 2) << "a one-shot state holds its last frame";
}

TEST(Animator, OneShotGoesOnToItsNextState) {
  vx::World world;
  auto* anim = world.create("spawn")->add<vx::Animator>(std::vector<vx::AnimState>{
      {"appear", "spawn", 0, 4, 20, false, "idle", {}}, {"idle", "tank", 0, 1, 0, true, "", {}}});
  EXPECT_EQ(anim->currentState(), "appear");
  world.stepFrames(5);  // 5/30 s < 4/20 s
  EXPECT_EQ(anim->currentState(), "appear");
  // The sixth step brings the time to 6/30 s, exactly the 4/20 s that "appear" lasts, so reaching
  // the end is enough to move on.
  world.stepFrames(1);
  EXPECT_EQ(anim->currentState(), "idle");
}

TEST(Animator, LoadsStatesFromJson) {
  vx::World world;
  auto* anim = world.create("item")->add<vx::Animator>();
  ASSERT_TRUE(anim->loadStates(R"({"states": [
      {"name": "clock", "sprite": "items", "first": 2, "when": [{"param": "itiemCode", "value": 2}]},
      {"name": "shovel", "sprite": "items", "first": 3, "when": [{"param": "itiemCode", "op": ">=", "value": 3}]},
      {"name": "none", "sprite": "items", "when": [{"param": "hidden", "value": false}]}]})"));
  ASSERT_EQ(anim->states().size(), 3u);
  // A JSON false is stored as the number 0, so boolean and integer conditions compare alike.
  EXPECT_EQ(anim->states()[2].when[0].value, 0);
  anim->setInt("itiemCode", 4);
  // Advancing by no time still makes the choice. With 4, "clock" fails because a condition without
  // an op tests for equality, and "shovel" passes with >= 3.
  anim->advance(0);
  EXPECT_EQ(anim->currentState(), "shovel");
  // The reported frame counts from the start of the sheet: the row's first, 3, plus 0 frames
  // played.
  EXPECT_EQ(anim->frame(), 3);

  // One unknown operator is enough to refuse the whole table.
  EXPECT_FALSE(anim->loadStates(R"({"states": [{"name": "x", "when": [{"param": "p", "op": "~"}]}]})"));
  EXPECT_FALSE(anim->loadStates("not json"));
  EXPECT_EQ(anim->states().size(), 3u) << "a failed load keeps the old table";
}

}  // namespace

namespace {

// Input routing runs in a service's beginFrame; a click there may make the first animator,
// which adds the animator system while the world walks its services.
struct SpawnsOnFirstFrame : vx::Service {
  void beginFrame(vx::World& world) override {
    // beginFrame comes every frame, so the flag limits the spawning to the first one.
    if (spawned) return;
    spawned = true;
    for (int i = 0; i < 8; ++i) world.create("fx")->add<vx::Animator>(std::vector<vx::AnimState>{{"a", "boom", 0, 2, 10, true, "", {}}});
  }
  bool spawned = false;
};

TEST(Animator, FirstAnimatorMadeInsideAServiceHookPlaysFromThatFrame) {
  vx::World world;
  world.addService(std::make_unique<SpawnsOnFirstFrame>());
  world.stepFrames(1);
  auto* anim = world.findComponent<vx::Animator>();
  ASSERT_NE(anim, nullptr);
  // One step of 1/30 s is a third of a frame at 10 a second, and a third of a two-frame play is
  // 1/6.
  EXPECT_NEAR(anim->normalizedTime(), 1.0f / 6, 1e-4) << "the new system joins the same frame's late pass";
  world.stepFrames(2);
  // Three steps make 0.1 s, one frame of two. A missed first frame would give 1/3 here instead.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4);
}

}  // namespace
