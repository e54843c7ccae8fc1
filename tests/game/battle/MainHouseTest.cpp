/*
 * Checks the base and the wall around it: where the bricks go, how the wall turns to rock for a
 * while and back, and that the base falls only once. Rock and brick tiles are children of the same
 * wall object and are told apart by their tags, so the tests count them by tag as time passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Animator.h"
#include "game/battle/MainHouse.h"
#include "game/battle/MainHouseWall.h"
#include "tests/game/battle/BattleLevelFixture.h"

namespace {

using battle_test::BattleLevel;

// A base without a wall gives an empty list. Destroyed tiles are skipped, as they can still be
// among the wall's children.
std::vector<vx::Object*> tiles(const MainHouse& base, const char* tag) {
  std::vector<vx::Object*> out;
  if (!base.wall_2) return out;
  for (auto* t : base.wall_2->object().children())
    if (!t->isDestroyed() && t->compareTag(tag)) out.push_back(t);
  return out;
}

TEST(MainHouseWall, EightTilesRingTheBaseOnItsLeftTopAndRight) {
  vx::World world;
  world.create("Map")->add<game::MapGame>()->titleWidth = 0.48f;
  world.registerTemplate("brick", [](vx::World& w) { return w.create("brick"); });
  auto* wall = world.create("Wall")->add<MainHouseWall>();
  wall->brick = "brick";
  wall->makeBrickWall({0, -2.88f});
  // With tiles of 0.48 the columns stand at 0.24 and 0.72 either side of the base, and the rows
  // run from -2.88 - 0.24 = -3.12 up to -2.88 + 0.72 = -2.16. The order counts as well: up the
  // left side, across the top, down the right.
  const std::vector<vx::Vec2> expected = {{-0.72f, -3.12f}, {-0.72f, -2.64f}, {-0.72f, -2.16f}, {-0.24f, -2.16f},
                                          {0.24f, -2.16f},  {0.72f, -2.16f},  {0.72f, -2.64f},  {0.72f, -3.12f}};
  const auto& made = wall->object().children();
  ASSERT_EQ(made.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(made[i]->position().x, expected[i].x, 1e-5) << i;
    EXPECT_NEAR(made[i]->position().y, expected[i].y, 1e-5) << i;
  }
}

using MainHouseTest = BattleLevel;

TEST_F(MainHouseTest, RockLastsFifteenSecondsThenTheBrickWallIsWholeAgain) {
  load();
  MainHouse& base = *gm->mainHouse;
  auto bricks = tiles(base, "Brick");
  ASSERT_EQ(bricks.size(), 8u);
  world->destroy(bricks[3]);  // shot away
  world->destroy(bricks[4]);
  steps(1);
  gm->BuildMainHouse();
  steps(1);
  EXPECT_EQ(tiles(base, "Rock").size(), 8u);
  // Rock is laid on top of the bricks without removing them, and the two bricks shot away come
  // back only when the rock goes.
  EXPECT_EQ(tiles(base, "Brick").size(), 6u);
  steps(30 * 15 - 5);
  EXPECT_EQ(tiles(base, "Rock").size(), 8u);
  steps(10);
  EXPECT_TRUE(tiles(base, "Rock").empty());
  EXPECT_EQ(tiles(base, "Brick").size(), 8u);
  EXPECT_FALSE(base.isRockBuilded);
}

TEST_F(MainHouseTest, ASecondHardeningRestartsTheFifteenSeconds) {
  load();
  MainHouse& base = *gm->mainHouse;
  gm->BuildMainHouse();
  steps(30 * 10);
  gm->BuildMainHouse();
  steps(1);
  // The second hardening adds its own eight tiles to the first eight, and all sixteen must go
  // together, 15 s after the second.
  EXPECT_EQ(tiles(base, "Rock").size(), 16u);
  steps(30 * 10);
  EXPECT_EQ(tiles(base, "Rock").size(), 16u);  // 20 s after the first
  steps(30 * 5 + 5);
  EXPECT_TRUE(tiles(base, "Rock").empty());
  EXPECT_EQ(tiles(base, "Brick").size(), 8u);
}

TEST_F(MainHouseTest, OnlyTheFirstExplosionCounts) {
  load();
  MainHouse& base = *gm->mainHouse;
  EXPECT_EQ(base.object().sendMessage("Explore"), 1);
  EXPECT_TRUE(base.isExplore);
  EXPECT_TRUE(base.anim->getBool("isShooted"));
  base.object().sendMessage("Explore");
  int losses = 0;
  // Each loss reports one "gameover" event, so counting them shows whether the second message was
  // ignored.
  for (const auto& e : analytics->events) losses += e.name == "gameover" ? 1 : 0;
  EXPECT_EQ(losses, 1);
  EXPECT_FALSE(base.object().isDestroyed());
}

}  // namespace
