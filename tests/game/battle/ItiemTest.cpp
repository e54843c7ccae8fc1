/*
 * Follows the one bonus item of a level through being placed, taken or left to run out, and checks
 * what each of its six kinds does. The item is a single object that the game manager places again
 * and again; when it is not in play it is parked at a fixed spot and not destroyed. Tests place it
 * through the game manager and then overwrite its kind, because the placement draws one at random.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/ui/Label.h"
#include "game/battle/Itiem.h"
#include "game/battle/MainHouse.h"
#include "game/battle/Shield.h"
#include "tests/game/battle/BattleLevelFixture.h"

namespace {

using battle_test::BattleLevel;

struct ItiemTest : BattleLevel {
  Itiem* item() const { return gm->itiem_2.get(); }
  vx::Vec3 itemAt() const { return item()->object().position(); }
  // Both coordinates must match, as this spot is the only sign here that the item is out of play.
  bool parked() const { return itemAt().x == Itiem::kParked && itemAt().y == Itiem::kParked; }
};

TEST_F(ItiemTest, PlacedNearTheMiddleWithARandomKindAndGoneAfter35Seconds) {
  load();
  ASSERT_NE(item(), nullptr);
  EXPECT_TRUE(parked());
  // Kinds run from 1 to 6, so slot 0 stays unused.
  bool kinds[7] = {};
  for (int i = 0; i < 60; ++i) {
    gm->GenGameItiem();
    EXPECT_LE(std::fabs(itemAt().x), 2.0f);
    EXPECT_LE(std::fabs(itemAt().y), 2.0f);
    ASSERT_GE(item()->itemCode, 1);
    ASSERT_LE(item()->itemCode, 6);
    kinds[item()->itemCode] = true;
    EXPECT_EQ(item()->anim->getInt("itiemCode"), item()->itemCode);
  }
  for (int code = 1; code <= 6; ++code) EXPECT_TRUE(kinds[code]) << code;

  // The item has been out for 20 of its 35 s when it is placed again. If the first count ran on,
  // it would be gone 15 s later, long before the check below.
  steps(30 * 20);
  const vx::Vec3 before = itemAt();
  gm->GenGameItiem();  // a second placement moves it and starts its 35 s again
  EXPECT_NE(itemAt(), before);
  EXPECT_EQ(item()->timeLiveCounter, 0);
  steps(30 * 35 - 5);
  EXPECT_FALSE(parked());
  steps(10);
  EXPECT_TRUE(parked());
  EXPECT_FALSE(item()->isAvailable);
  EXPECT_FALSE(item()->object().isDestroyed());
}

TEST_F(ItiemTest, APlayerTankDrivingOverItTakesIt) {
  load();
  waitForPlayers();
  gm->GenGameItiem();
  item()->itemCode = 3;
  const int lives = gm->playerLive;
  const int score = gm->playerPoint;
  item()->object().setPosition(gm->player->object().position());
  steps(2);
  EXPECT_TRUE(parked());
  EXPECT_EQ(gm->playerLive, lives + 1);
  EXPECT_EQ(gm->playerPoint, score + 500);
  // The 500 floats at the place of the pick-up, under the input root, for one second.
  vx::Object* label = find("ScoreLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->get<vx::Label>()->text(), "500");
  EXPECT_EQ(label->parent()->name(), "Controller");
  // A second is 30 frames: the label is still there after 27 and gone after 33.
  steps(25);
  EXPECT_NE(find("ScoreLabel"), nullptr);
  steps(6);
  EXPECT_EQ(find("ScoreLabel"), nullptr);
}

TEST_F(ItiemTest, EachKindHasItsEffect) {
  for (int code = 1; code <= 6; ++code) {
    SetUp();
    load(2);
    waitForPlayers();
    for (int i = 0; i < 5; ++i) addBot({-2.0f + static_cast<float>(i), 1.5f});
    steps(1);
    const int lives = gm->playerLive;
    const int score = gm->playerPoint;
    const int killed = gm->botsKilled;
    gm->GenGameItiem();
    item()->itemCode = code;
    // The item is given straight to player 2, so player 1 shows whether an effect reaches the
    // wrong tank. The five enemies are there for kind 5, which must count each of them.
    item()->Take(gm->player2->object());

    EXPECT_EQ(gm->playerPoint, score + 500) << code;
    EXPECT_EQ(gm->player2->tankLevel, code == 1 ? 2 : 1) << code;  // the tank that took it
    EXPECT_EQ(gm->player->tankLevel, 1) << code;
    EXPECT_EQ(gm->player2->isShieldOn, code == 2) << code;
    EXPECT_EQ(gm->player2->object().getInChildren<Shield>() != nullptr, code == 2) << code;
    EXPECT_EQ(gm->playerLive, lives + (code == 3 ? 1 : 0)) << code;
    EXPECT_EQ(gm->mainHouse->isRockBuilded, code == 4) << code;
    EXPECT_EQ(gm->botsKilled, killed + (code == 5 ? 5 : 0)) << code;
    EXPECT_EQ(Bot::m_sbIsClocking, code == 6) << code;
    TearDown();
  }
}

}  // namespace
