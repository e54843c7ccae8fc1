// Enemy tanks: direction choice, stuck checks, backing off, the base-sighting rule, hits, death
// and the clock freeze.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TankTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "game/battle/Itiem.h"
#include "game/levels/MapLayout.h"
#include "game/levels/MapLoader.h"

namespace {

using tank_test::TankWorld;

// Draws many decisions from each facing and compares the counts. Both the set of directions and
// their frequency matter: the current facing must never come up, and the other three must share
// the draws evenly.
TEST(BotDecision, TurnsOrReversesWithEqualChance) {
  struct Row {
    const char* from;
    std::set<std::string> to;
  };
  const Row rows[] = {{"UP", {"DOWN", "LEFT", "RIGHT"}},
                      {"LEFT", {"RIGHT", "DOWN", "UP"}},
                      {"DOWN", {"UP", "RIGHT", "LEFT"}},
                      {"RIGHT", {"LEFT", "UP", "DOWN"}}};
  TankWorld t;
  Bot* b = t.place(tank_templates::kBots[0], {0, 0})->get<Bot>();
  for (const Row& row : rows) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 600; ++i) {
      // The facing is written before every draw, so all 600 start from the same state.
      b->direction = row.from;
      b->makeDicition();
      ++seen[b->movingDicition];
    }
    std::set<std::string> keys;
    for (auto& [dir, n] : seen) {
      keys.insert(dir);
      // 600 draws over three directions give 200 each. The standard deviation is about 11.5, so a
      // margin of 50 is over four of them and chance alone hardly ever fails the test.
      EXPECT_NEAR(n, 200, 50) << row.from << " -> " << dir;
    }
    EXPECT_EQ(keys, row.to) << row.from;
  }
}

TEST(BotMoving, ABlockedTankTurnsAFreeOneKeepsGoing) {
  TankWorld t;
  Bot* b = t.botAt({0, 0});
  b->movingDicition = "UP";
  b->direction = "UP";
  t.world.stepFrames(90);  // open field: 3 s, no reason to turn
  EXPECT_EQ(b->movingDicition, "UP");
  EXPECT_GT(b->object().position().y, 1.5f);

  // A rock wall across its way: once it stands, the next check picks another direction.
  const float y = b->object().position().y;
  // Seven rocks, 0.24 apart, span x from -0.72 to 0.72, with their centres 0.6 ahead of the
  // tank's, so the whole width of its lane is closed.
  for (int i = -3; i <= 3; ++i) t.place(tank_templates::kRock, {0.24f * static_cast<float>(i), y + 0.6f});
  t.world.stepFrames(30);
  EXPECT_NE(b->movingDicition, "UP");
}

TEST(BotMoving, FirstDirectionComesHalfASecondAfterAppearing) {
  TankWorld t;
  Bot* b = t.botAt({0, 0});
  EXPECT_TRUE(b->movingDicition.empty());
  // Half a second is 15 frames at 30 a second; the sixteenth leaves room for the timer to act.
  t.world.stepFrames(16);
  EXPECT_FALSE(b->movingDicition.empty());
}

// Repeats the contact on every frame and records when the tank really turned. Ten physics steps
// are five frames, so 30 frames have room for about six reversals; at least four are required, so
// that a tank which never reverses cannot pass.
TEST(BotBackOff, ReversesAtMostOncePerTenPhysicsSteps) {
  TankWorld t;
  Bot* b = t.botAt({0, 0});
  vx::Object* other = t.place(tank_templates::kBots[0], {3, 3});
  std::vector<int> reversedAt;  // frames, two physics steps each
  for (int frame = 0; frame < 30; ++frame) {
    // The state is put back each frame, which leaves the time since the last reversal as the only
    // thing that can hold a turn back.
    b->direction = b->movingDicition = "LEFT";  // contact goes on every frame
    b->finishMove = false;
    b->botEntered(*other);
    if (b->movingDicition == "RIGHT") reversedAt.push_back(frame);
    t.world.stepFrames(1);
  }
  ASSERT_GE(reversedAt.size(), 4u);
  for (size_t i = 1; i < reversedAt.size(); ++i) EXPECT_GE(reversedAt[i] - reversedAt[i - 1], 5);

  vx::Object* notABot = t.place(tank_templates::kBrick, {3, -3});
  // Ten frames are twenty physics steps, longer than the wait between reversals, so only the brick
  // not being an enemy can explain why the tank keeps its direction.
  t.world.stepFrames(10);
  b->direction = b->movingDicition = "LEFT";
  b->botEntered(*notABot);
  EXPECT_EQ(b->movingDicition, "LEFT");
}

TEST(BotBackOff, TwoEnemiesMeetingBothReverse) {
  TankWorld t;
  Bot* a = t.place(tank_templates::kBots[0], {-1, 0})->get<Bot>();
  Bot* b = t.place(tank_templates::kBots[0], {1, 0})->get<Bot>();
  a->Respawn();
  b->Respawn();
  t.world.stepFrames(tank_test::kFramesToAppear);
  a->direction = a->movingDicition = "RIGHT";
  b->direction = b->movingDicition = "LEFT";
  // Both turn round before they touch (what the stuck checks choose afterwards is chance).
  for (int i = 0; i < 60 && (a->direction == "RIGHT" || b->direction == "LEFT"); ++i) t.world.stepFrames(1);
  EXPECT_EQ(a->direction, "LEFT");
  EXPECT_EQ(b->direction, "RIGHT");
  // A tank is 0.48 wide, so the centres must stay at least that far apart; the small term absorbs
  // rounding.
  EXPECT_LE(a->object().position().x + 0.48f, b->object().position().x + 1e-4f);  // never overlapped
}

TEST(BotBackOff, EnemiesInNeighbouringLanesPassEachOther) {
  TankWorld t;
  Bot* a = t.place(tank_templates::kBots[0], {0, -1})->get<Bot>();
  // The lanes are exactly one tank width apart, so the sides touch without overlapping. That is
  // the tightest case in which a neighbour must not count as a head-on meeting.
  Bot* b = t.place(tank_templates::kBots[0], {0.48f, 1})->get<Bot>();  // flush beside a's lane
  a->Respawn();
  b->Respawn();
  t.world.stepFrames(tank_test::kFramesToAppear);
  for (int i = 0; i < 75; ++i) {
    a->direction = a->movingDicition = "UP";  // held against the stuck checks' own turns
    b->direction = b->movingDicition = "DOWN";
    t.world.stepFrames(1);
    ASSERT_EQ(a->movingDicition, "UP") << "frame " << i;
    ASSERT_EQ(b->movingDicition, "DOWN") << "frame " << i;
  }
  EXPECT_GT(a->object().position().y, b->object().position().y) << "they drove past each other";
}

TEST(BotBaseRule, ShotsPerLevelBeforeFiringNearTheBase) {
  struct Row {
    int level, timesToShoot;
  };
  // The values follow 25 - 2 * level with a floor of 5: level 1 gives 23, level 5 gives 15, level
  // 10 gives 5, and level 11 would give 3 but stays at 5.
  for (const Row r : {Row{1, 23}, Row{5, 15}, Row{10, 5}, Row{11, 5}, Row{30, 5}}) {
    // Each row needs a new TankWorld, because within one the first tank's level sticks, as the
    // second half shows.
    TankWorld t;
    game::MapLoader::m_siLevel = r.level;
    Bot* b = t.place(tank_templates::kBots[0], {0, 0})->get<Bot>();
    EXPECT_EQ(b->iTimesToShoot, r.timesToShoot) << "level " << r.level;
  }
  // The first level since the program started stays.
  TankWorld t;
  game::MapLoader::m_siLevel = 3;
  t.place(tank_templates::kBots[0], {0, 0});
  game::MapLoader::m_siLevel = 12;
  // 19 is 25 - 2 * 3, the value for level 3; level 12 taken afresh would give 5.
  EXPECT_EQ(t.place(tank_templates::kBots[0], {1, 0})->get<Bot>()->iTimesToShoot, 19);
}

TEST(BotBaseRule, NearTheBaseFireWaitsForEnoughNewSightings) {
  TankWorld t;
  t.controller();
  // Beside the base, on its two rows: the lowest a tank can stand.
  const float besideBase = game::MapLayout::kMainHouse.y;
  Bot* b = t.botAt({-1.5f, besideBase});
  b->iTimesToShoot = 23;  // level 1
  EXPECT_FALSE(b->TimesToLockSatisfied());
  // Counted before the call, so that the comparison shows whether fire() added a shell.
  const int shells = t.count(tank_templates::kBotBullet);
  b->fire();
  EXPECT_EQ(t.count(tank_templates::kBotBullet), shells);

  // One sighting more than the 23 asked for.
  b->iTimesLocked = 24;
  EXPECT_TRUE(b->TimesToLockSatisfied());
  b->object().setPosition({-1.5f, besideBase + game::MapLayout::kTileSize, 0});
  // Back to no sightings, so the height alone must allow the shot.
  b->iTimesLocked = 0;
  EXPECT_TRUE(b->TimesToLockSatisfied());  // one row higher: free to fire
}

TEST(BotBaseRule, OnlyANewSightingOfTheBaseCounts) {
  TankWorld t;
  t.controller();
  vx::Object* base = t.world.create("Base");
  base->setTag("MainHouse");
  base->setLayer(t.world.service<vx::Physics>().layer("Base"));
  base->setPosition({0, -2, 0});
  base->add<vx::BoxCollider>(vx::BoxColliderDef{.size = vx::Vec2{0.48f, 0.48f}});
  Bot* b = t.botAt({0, 0});
  // Sight checks left on their timer would add sightings of their own and upset the exact counts
  // below.
  b->cancelInvokes();  // the test drives the sight checks
  b->direction = "DOWN";
  b->object().setRotation({180, 0, 0});
  t.world.stepFrames(1);

  // Two checks with the base in view throughout make one sighting: the count rises only when
  // bIsLocked goes from false to true.
  b->lockingForTarget();
  b->lockingForTarget();
  EXPECT_TRUE(b->bIsLocked);
  EXPECT_EQ(b->iTimesLocked, 1);
  EXPECT_FALSE(b->isFoundPlayer);

  // The brick stands halfway between the tank at y 0 and the base at y -2, so the line of sight
  // meets it first.
  vx::Object* brick = t.place(tank_templates::kBrick, {0, -1});  // sight broken ...
  t.world.stepFrames(1);
  b->lockingForTarget();
  EXPECT_FALSE(b->bIsLocked);
  t.world.destroy(brick);  // ... and found again
  t.world.stepFrames(2);
  b->lockingForTarget();
  EXPECT_EQ(b->iTimesLocked, 2);
}

TEST(BotSight, SeesPlayersOverWaterAndThroughForest) {
  TankWorld t;
  t.place(tank_templates::kWater, {0, -1});
  t.place(tank_templates::kForest, {0, -1.5f});
  Player* p = t.playerAt({0, -2.5f});
  Bot* b = t.botAt({0, 0});
  b->cancelInvokes();
  b->direction = "DOWN";
  b->lockingForTarget();
  EXPECT_TRUE(b->isFoundPlayer);
  p->object().setPosition({2, -2.5f, 0});
  t.world.stepFrames(1);
  b->lockingForTarget();  // now it hits nothing: nothing changes
  EXPECT_TRUE(b->isFoundPlayer);
}

TEST(BotHit, ArmourGoesDownThenTheTankDies) {
  TankWorld t;
  GameManager* gm = t.controller();
  Bot* b = t.botAt({0, 0}, 4);
  ASSERT_EQ(b->live, 4);
  // Whether a tank carries the item may vary, so it is switched off here, leaving the hits to
  // affect armour alone.
  b->isSpecialTank = false;
  b->anim->setBool("isSpecial", false);
  // The tank was placed by hand, so the controller's count is set by hand too; the death takes it
  // back to 0.
  gm->numOfBotInMap = 1;
  // Four lives last through three hits. The level shown is 2 after the first and second and 1
  // after the third, so it does not drop with every life.
  for (int expected : {2, 2, 1}) {
    b->object().sendMessage("GetShooted");
    EXPECT_EQ(b->tankLevel, expected);
    EXPECT_EQ(b->anim->getInt("tankLevel"), expected);
  }
  EXPECT_TRUE(b->m_bAlive);
  b->object().sendMessage("GetShooted");
  EXPECT_FALSE(b->m_bAlive);
  EXPECT_EQ(gm->numOfBot_4_killed, 1);
  EXPECT_EQ(gm->playerPoint, 400);
  EXPECT_EQ(gm->botsKilled, 1);
  EXPECT_EQ(gm->numOfBotInMap, 0);
  // The tank counts as dead at once, but its object is only looked for after a frame, when the
  // destruction has been carried out.
  t.world.stepFrames(1);
  EXPECT_EQ(t.count(tank_templates::kBots[3]), 0);
}

TEST(BotHit, AFlashingTankLeavesTheItemEvenWhenTheHitKillsIt) {
  TankWorld t;
  GameManager* gm = t.controller();
  Itiem* item = t.world.create("Item")->add<Itiem>();
  gm->itiem_2 = item;
  Bot* b = t.botAt({0, 0}, 1);
  b->isSpecialTank = true;
  b->anim->setBool("isSpecial", true);
  gm->numOfBotInMap = 1;
  // This type dies from one hit, so the item must be released in the same call that kills the
  // tank.
  b->object().sendMessage("GetShooted");
  EXPECT_FALSE(b->m_bAlive);
  EXPECT_TRUE(item->isAvailable);
  EXPECT_FALSE(b->anim->getBool("isSpecial"));
}

TEST(BotLook, TheItemCarrierBlinksRedUntilItIsHit) {
  TankWorld t;
  t.controller();
  Bot* b = t.botAt({0, 0}, 1);
  b->live = 2;  // survives the first hit
  b->isSpecialTank = true;
  b->anim->setBool("isSpecial", true);
  const auto* sprite = b->object().get<vx::Sprite>();
  std::set<std::string> looks;
  // Names are collected over half a second, which must be long enough to show both pictures of the
  // blink, and no third one.
  for (int frame = 0; frame < 15; ++frame) {
    t.world.stepFrames(1);
    looks.insert(sprite->name());
  }
  EXPECT_EQ(looks, (std::set<std::string>{"enemy1", "enemy1_flash"}));

  b->object().sendMessage("GetShooted");
  ASSERT_TRUE(b->m_bAlive);
  t.world.stepFrames(15);
  EXPECT_EQ(sprite->name(), "enemy1");
}

TEST(BotHit, BombKillCountsForTheEndButScoresNothingAndDiesOnce) {
  TankWorld t;
  GameManager* gm = t.controller();
  Bot* b = t.botAt({0, 0}, 2);
  gm->numOfBotInMap = 1;
  b->Die(false);
  // The second call asks for a score but finds the tank dead, so points stay at 0 and the map
  // count does not fall below 0.
  b->Die(true);
  EXPECT_EQ(gm->botsKilled, 1);
  EXPECT_EQ(gm->numOfBot_2_killed, 0);
  EXPECT_EQ(gm->playerPoint, 0);
  EXPECT_EQ(gm->numOfBotInMap, 0);
}

TEST(BotClock, FreezesEveryEnemyUntilFifteenSecondsAfterTheItem) {
  TankWorld t;
  t.controller();
  Bot* a = t.botAt({-1, 0});
  a->direction = a->movingDicition = "UP";
  // Only the tanks present now get the call. The one that appears later must stand still too, so
  // the freeze has to be shared state and not a timer in each tank.
  for (Bot* b : t.world.findComponents<Bot>()) b->clocked();  // the clock item at t
  const vx::Vec3 at = a->object().position();
  t.world.stepFrames(150);                                     // t + 5 s
  Bot* late = t.botAt({1, 0});                                 // appears during the freeze
  late->direction = late->movingDicition = "UP";
  const vx::Vec3 lateAt = late->object().position();
  // Fifteen seconds are 450 frames. Taken off are the 150 already run, the frames botAt spent on
  // the late tank's appearing, and two to stop just short of the end.
  t.world.stepFrames(450 - 150 - tank_test::kFramesToAppear - 2);  // just before t + 15 s
  EXPECT_EQ(a->object().position(), at);
  EXPECT_EQ(late->object().position(), lateAt);
  EXPECT_TRUE(Bot::m_sbIsClocking);
  t.world.stepFrames(10);  // past t + 15 s
  EXPECT_FALSE(Bot::m_sbIsClocking);
  EXPECT_NE(a->object().position(), at);
  EXPECT_NE(late->object().position(), lateAt);
}

// These counters are static and would otherwise leak from one level into the next; iLevelNum is
// the one that must survive, since the shot rule keeps the first level.
TEST(BotHit, NewLevelResetsCountersButNotTheLevel) {
  Bot::m_siBotCount = 3;
  Bot::m_iIdCount = 4;
  Bot::m_sbIsClocking = true;
  Bot::iLevelNum = 7;
  Bot::NewLevel();
  EXPECT_EQ(Bot::m_siBotCount, 0);
  EXPECT_EQ(Bot::m_iIdCount, 0);
  EXPECT_FALSE(Bot::m_sbIsClocking);
  EXPECT_EQ(Bot::iLevelNum, 7);
}

}  // namespace
