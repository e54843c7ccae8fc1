// Pads shake through the input backend's rumble call: a recording backend stands in for SDL's.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "game/battle/MainHouse.h"
#include "game/input/PadRumble.h"
#include "game/progress/StoreKeys.h"
#include "tests/game/battle/BattleLevelFixture.h"

namespace {

using game::GlobalQV;

// Strengths are compared exactly, which holds because both sides come from the same constants.
struct Shake {
  int joystick;
  float strength;
  int ms;
  bool operator==(const Shake&) const = default;
};

struct RumbleTest : battle_test::BattleLevel {
  std::vector<Shake> shakes;

  void TearDown() override {
    // The pad choices are static and outlive the test, so they go back to -1, meaning no pad of
    // its own, before the next one runs.
    GlobalQV::iP1ControllerIndex = GlobalQV::iP2ControllerIndex = -1;
    BattleLevel::TearDown();
  }
  // Two pads attached (the second without motors when `secondHasMotors` is false).
  void attachPads(bool secondHasMotors = true) {
    auto& input = world->service<vx::Input>();
    // The answer false tells the input system that this pad could not shake, and such a call is
    // not recorded.
    input.setRumbler([this, secondHasMotors](int joystick, float strength, int ms) {
      if (joystick == 2 && !secondHasMotors) return false;
      shakes.push_back({joystick, strength, ms});
      return true;
    });
    input.queue(vx::InputEvent::connect(1, "Pad A"));
    input.queue(vx::InputEvent::connect(2, "Pad B"));
    // The connect events wait in the queue until a frame runs, so without this step no pad would
    // be attached yet.
    steps(1);
  }
  Shake hit(int joystick) const { return {joystick, pad_rumble::kHitStrength, pad_rumble::kHitMs}; }
  Shake base(int joystick) const { return {joystick, pad_rumble::kBaseStrength, pad_rumble::kBaseMs}; }
};

TEST_F(RumbleTest, AHitTankShakesItsPlayersPadOnly) {
  load(2);
  attachPads();
  // These are positions in the list of attached pads, counted from 0, while a Shake records the
  // joystick's id. Position 1 is therefore joystick 2, and position 0 joystick 1.
  GlobalQV::iP1ControllerIndex = 1;  // player 1 on the second pad, player 2 on the first
  GlobalQV::iP2ControllerIndex = 0;
  waitForPlayers();
  gm->player2->GetShooted();
  EXPECT_EQ(shakes, std::vector<Shake>{hit(1)});
  shakes.clear();
  gm->player->GetShooted();
  EXPECT_EQ(shakes, std::vector<Shake>{hit(2)});
}

TEST_F(RumbleTest, PlayerOneWithoutAPadOfItsOwnShakesEveryPadAndAShieldedTankNone) {
  load(1);
  attachPads();
  waitForPlayers();
  // Player 1's pad choice is still -1 in this test, which is why the unshielded hit below reaches
  // both pads.
  gm->player->isShieldOn = true;
  gm->player->GetShooted();
  EXPECT_TRUE(shakes.empty()) << "the shield took the shot";
  gm->player->isShieldOn = false;
  gm->player->GetShooted();
  EXPECT_EQ(shakes, (std::vector<Shake>{hit(1), hit(2)}));
}

TEST_F(RumbleTest, TheFallingBaseShakesThePadsThatHaveMotorsOnce) {
  load(1);
  attachPads(false);
  auto* house = world->findComponent<MainHouse>(true);
  ASSERT_NE(house, nullptr);
  house->object().sendMessage("Explore");
  house->object().sendMessage("Explore");
  // Joystick 2 refuses and leaves no record, and the second message finds the base already fallen,
  // so a single entry remains.
  EXPECT_EQ(shakes, std::vector<Shake>{base(1)});
}

TEST_F(RumbleTest, TurnedOffNothingShakes) {
  // Written before the level loads, so the setting is in place from its start.
  game::keys::write(store(), game::keys::kRumble, 0);
  load(1);
  attachPads();
  waitForPlayers();
  gm->player->GetShooted();
  world->findComponent<MainHouse>(true)->object().sendMessage("Explore");
  EXPECT_TRUE(shakes.empty());
}

}  // namespace
