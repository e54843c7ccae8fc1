// The player tank: steps, upgrades, fire rate, shield, death, lives and respawn.
#include <gtest/gtest.h>

#include "TankTestSupport.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattlePhysics.h"

namespace {

using tank_test::TankWorld;

struct StepCase {
  int tankLevel;
  int frames;
  float perFrame;
};

TEST(PlayerStep, MovesAFixedDistanceOverAFixedNumberOfFrames) {
  for (const StepCase c : {StepCase{1, 10, 0.024f}, StepCase{2, 8, 0.03f}, StepCase{4, 8, 0.03f}}) {
    TankWorld t;
    Player* p = t.playerAt({0, 0});
    for (int level = 1; level < c.tankLevel; ++level) p->UpgadeTankLevel();
    for (int frame = 1; frame <= c.frames; ++frame) {
      p->moveRight();  // held: requests during the step are ignored
      t.world.stepFrames(1);
      EXPECT_NEAR(p->object().position().x, c.perFrame * static_cast<float>(frame), 1e-5f) << "level " << c.tankLevel;
      EXPECT_FALSE(p->finishMove);
    }
    t.world.stepFrames(1);  // the step ends without moving
    EXPECT_TRUE(p->finishMove);
    EXPECT_NEAR(p->object().position().x, 0.24f, 1e-5f);
  }
}

TEST(PlayerStep, FirstRequestOfAFrameWinsAndTurnsAtOnce) {
  TankWorld t;
  Player* p = t.playerAt({0, 0});
  p->moveUp();
  p->moveRight();
  t.world.stepFrames(1);
  EXPECT_EQ(p->direction, "UP");
  EXPECT_EQ(p->object().rotation(), (vx::Vec3{0, 0, 0}));
  EXPECT_GT(p->object().position().y, 0);
  EXPECT_EQ(p->object().position().x, 0);

  t.world.stepFrames(11);
  p->moveLeft();  // standing again: turns and steps in the same frame
  t.world.stepFrames(1);
  EXPECT_EQ(p->direction, "LEFT");
  EXPECT_EQ(p->object().rotation(), (vx::Vec3{180, 0, 90}));
  EXPECT_LT(p->object().position().x, 0);
}

TEST(PlayerStep, UpgradeDuringAStepEndsItTwoFramesEarly) {
  TankWorld t;
  Player* p = t.playerAt({0, 0});
  p->moveUp();
  t.world.stepFrames(3);
  p->UpgadeTankLevel();
  t.world.stepFrames(20);
  EXPECT_NEAR(p->object().position().y, 8 * 0.024f, 1e-5f);  // old speed, new frame count
}

TEST(PlayerUpgrade, BlinkingStartsShownAndEndsShown) {
  TankWorld t;
  Player* p = t.playerAt({0, 0});
  auto* sprite = p->object().get<vx::Sprite>();
  ASSERT_NE(sprite, nullptr);
  sprite->setVisible(true);  // a tank in play
  p->UpgadeTankLevel();
  std::string seen;  // one letter a frame: shown or hidden
  for (int frame = 0; frame < 60; ++frame) {
    t.world.stepFrames(1);
    seen += sprite->visible() ? 's' : 'h';
  }
  // Calls at 0.1 s, 0.3 s, ...: the first shows, the second hides, and so on until it stops shown.
  EXPECT_EQ(seen, std::string(8, 's') + std::string(6, 'h') + std::string(6, 's') + std::string(6, 'h') +
                      std::string(34, 's'));
  EXPECT_FALSE(p->isRender);
}

struct LevelRow {
  int level;
  float fireDelay;
  int framesPerStep;
};

TEST(PlayerUpgrade, FollowsTheTankLevelTable) {
  TankWorld t;
  Player* p = t.playerAt({0, 0}, 0, 10, 0.5f);
  const LevelRow rows[] = {{1, 0.5f, 10}, {2, 0.35f, 8}, {3, 0.2f, 8}, {4, 0.05f, 8}, {5, 0.05f, 8}, {6, 0.05f, 8}};
  for (const LevelRow& row : rows) {
    if (row.level > 1) p->UpgadeTankLevel();
    EXPECT_EQ(p->tankLevel, row.level);
    EXPECT_NEAR(p->fireTimeDelay_2, row.fireDelay, 1e-5f) << "level " << row.level;
    EXPECT_EQ(p->numOfSteps_2, row.framesPerStep) << "level " << row.level;
    EXPECT_NEAR(p->velocityValue, 0.24f / static_cast<float>(row.framesPerStep), 1e-6f);
    if (row.level > 1) {
      EXPECT_EQ(t.store().getInt("player level"), row.level);
    }
  }
}

TEST(PlayerUpgrade, StoredLevelCarriesOverAndBlinks) {
  TankWorld t;
  t.store().setInt("player level", 3);
  Player* p = t.playerAt({0, 0}, 0, 10, 0.5f);
  EXPECT_EQ(p->tankLevel, 3);
  EXPECT_NEAR(p->fireTimeDelay_2, 0.2f, 1e-5f);
  EXPECT_EQ(p->numOfSteps_2, 8);
  EXPECT_TRUE(p->isInvoking());  // blinking
  t.world.stepFrames(60);
  EXPECT_FALSE(p->isInvoking());
  EXPECT_TRUE(p->get<vx::Sprite>()->visible());  // blinking ends shown
}

TEST(PlayerFire, ShootsEveryDelayWhileHeld) {
  TankWorld t;
  int shots = 0;
  t.world.registerTemplate("CountingShell", [&](vx::World& w) {
    ++shots;
    return w.create("CountingShell");
  });
  t.store().setInt("player level", 3);
  Player* p = t.playerAt({0, 0}, 0, 10, 0.5f);
  p->bullet = "CountingShell";
  t.world.stepFrames(30);
  p->isFire = true;  // 0.2 s have passed: the first shot at once
  t.world.stepFrames(1);
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(Bullet::m_siPlayerId_LastFire, 0);
  t.world.stepFrames(59);  // two more seconds held: one shot every 0.2 s, as frames allow
  EXPECT_GE(shots, 9);
  EXPECT_LE(shots, 11);
  p->isFire = false;
  const int before = shots;
  t.world.stepFrames(30);
  EXPECT_EQ(shots, before);
}

TEST(PlayerHit, ShieldIgnoresHitsThenAHitCostsALifeAndTheUpgrades) {
  TankWorld t;
  GameManager* gm = t.controller(3);
  Player* p = t.playerAt({1, 1});
  p->UpgadeTankLevel();
  p->ShieldOn();
  p->object().sendMessage("GetShooted");
  EXPECT_EQ(gm->playerLive, 3);
  EXPECT_TRUE(p->enabled());

  t.world.stepFrames(91);  // 3 s shield
  EXPECT_FALSE(p->isShieldOn);
  p->object().sendMessage("GetShooted");
  EXPECT_EQ(gm->playerLive, 2);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(p->tankLevel, 1);
  EXPECT_EQ(t.store().getInt("player level"), 1);
  EXPECT_EQ(p->object().position().xy(), (vx::Vec2{-100, 10000}));
  t.world.stepFrames(1);
  const vx::Object* appearing = t.world.findObject(tank_templates::kRespawnEffect);
  ASSERT_NE(appearing, nullptr);
  EXPECT_EQ(appearing->position().xy(), (vx::Vec2{1, 1})) << "the appearing effect plays at the respawn point";
  const vx::Object* explosion = t.world.findObject(tank_templates::kTankExplosion);
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->position().xy(), (vx::Vec2{1, 1})) << "the tank blows up where it was hit";

  t.world.stepFrames(43);  // still appearing
  EXPECT_FALSE(p->enabled());
  t.world.stepFrames(2);
  EXPECT_TRUE(p->enabled());
  EXPECT_TRUE(p->isShieldOn);
  EXPECT_EQ(p->object().position().xy(), (vx::Vec2{1, 1}));
}

TEST(PlayerHit, OutOfPlayTankCannotBeHit) {
  TankWorld t;
  GameManager* gm = t.controller(3);
  Player* p = t.playerAt({0, 0});
  p->setEnabled(false);  // not alive in this level
  p->object().sendMessage("GetShooted");
  EXPECT_EQ(gm->playerLive, 3);
}

TEST(PlayerHit, TwoPlayersShareTheLastLife) {
  TankWorld t;
  game::GlobalQV::m_sb2p = true;
  GameManager* gm = t.controller(1);
  Player* p1 = t.playerAt({-1, 0}, 0);
  Player* p2 = t.playerAt({1, 0}, 1);
  gm->player = p1;
  gm->player2 = p2;

  p1->object().sendMessage("GetShooted");
  EXPECT_FALSE(p1->enabled());
  EXPECT_EQ(t.store().getInt("player_lives", -1), 0);  // the display was told 0
  EXPECT_EQ(gm->playerLive, 1);                          // ... and the other tank plays on
  t.world.stepFrames(60);
  EXPECT_FALSE(p1->enabled());  // stays out
  EXPECT_TRUE(p2->enabled());

  p2->object().sendMessage("GetShooted");
  EXPECT_EQ(gm->playerLive, 0);
  EXPECT_TRUE(gm->BothPlayersDead());
}

TEST(PlayerHit, PlayerNextLifeResetsAndRespawns) {
  TankWorld t;
  t.controller(0);
  Player* p = t.playerAt({0.5f, 0.5f});
  p->UpgadeTankLevel();
  p->setEnabled(false);
  p->PlayerNextLife();
  EXPECT_EQ(p->tankLevel, 1);
  t.world.stepFrames(tank_test::kFramesToAppear);
  EXPECT_TRUE(p->enabled());
  EXPECT_EQ(p->object().position().xy(), (vx::Vec2{0.5f, 0.5f}));
}

TEST(PlayerRespawn, FileBasedSetsUseFixedPoints) {
  TankWorld t;
  t.store().setInt("level_set_current", 1);
  Player* p2 = t.playerAt({2, 2}, 1);
  p2->setEnabled(false);
  p2->Respawn();
  t.world.stepFrames(tank_test::kFramesToAppear);
  EXPECT_EQ(p2->object().position().xy(), (vx::Vec2{1.44f, -1.92f}));
}

// Tanks are 2 x 2 cells: they fit a two-cell gap exactly, stop at water, pass forest.
struct TerrainCase {
  const char* name;
  const char* left;
  const char* middle;  // nullptr: a gap
  const char* right;
  bool passes;
  float startX = 0;  // the tank's x; the level set 1 respawn points sit 0.055 off the grid
};

TEST(PlayerTerrain, WhatStopsATank) {
  const float c = 0.24f;
  const TerrainCase cases[] = {
      {"two-cell gap between rock", tank_templates::kRock, nullptr, tank_templates::kRock, true},
      {"water ahead", tank_templates::kWater, tank_templates::kWater, tank_templates::kWater, false},
      {"brick ahead", tank_templates::kBrick, tank_templates::kBrick, tank_templates::kBrick, false},
      {"forest ahead", tank_templates::kForest, tank_templates::kForest, tank_templates::kForest, true},
      {"two-cell gap, tank off the grid", tank_templates::kBrick, nullptr, tank_templates::kBrick, true, -0.055f},
      {"brick ahead, tank off the grid", tank_templates::kBrick, tank_templates::kBrick, tank_templates::kBrick, false,
       -0.055f},
  };
  for (const TerrainCase& tc : cases) {
    TankWorld t;
    // A row at y = 0.6: cells centred at x = -1.5c, -0.5c, 0.5c, 1.5c; the tank (x = 0) is two cells wide.
    t.place(tc.left, {-1.5f * c, 0.6f});
    t.place(tc.right, {1.5f * c, 0.6f});
    if (tc.middle) {
      t.place(tc.middle, {-0.5f * c, 0.6f});
      t.place(tc.middle, {0.5f * c, 0.6f});
    }
    Player* p = t.playerAt({tc.startX, 0});
    for (int i = 0; i < 90; ++i) {
      p->moveUp();
      t.world.stepFrames(1);
    }
    const float y = p->object().position().y;
    if (tc.passes) EXPECT_GT(y, 1.0f) << tc.name;
    else EXPECT_NEAR(y, 0.6f - c / 2 - 0.24f, 1e-4f) << tc.name;  // flush below the row
  }
}

}  // namespace

namespace {

// The battle, not the engine, decides how far a tank slips past a corner and what counts as
// touching: its templates hand its own numbers to the physics world.
TEST(BattlePhysicsTuning, TheTankTemplatesHandTheBattlesNumbersToPhysics) {
  TankWorld t;
  const vx::PhysicsTuning& tuning = t.world.service<vx::Physics>().tuning();
  EXPECT_EQ(tuning.cornerSlip, battle_physics::kTuning.cornerSlip);
  EXPECT_EQ(tuning.skin, battle_physics::kTuning.skin);
  EXPECT_GT(tuning.cornerSlip, vx::PhysicsTuning{}.cornerSlip);  // the engine slips nothing by itself
}

}  // namespace
