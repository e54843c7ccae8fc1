// Shells and explosion areas: what stops a shell, what an explosion does to what it touches.
#include <gtest/gtest.h>

#include <set>

#include "TankTestSupport.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattlePhysics.h"
#include "game/battle/Facing.h"
#include "game/levels/MapLayout.h"

namespace {

using tank_test::TankWorld;

// Counts the "Explore" messages the base gets.
class BaseProbe : public vx::Behaviour {
 public:
  // Starts at nought with each new probe, so a check for exactly 1 fails both when no message came
  // and when one explosion sent it twice.
  int explored = 0;
  void onCreate() override {
    onMessage("Explore", [this] { ++explored; });
  }
};

// Makes a base out of nothing but the tag, the layer and a 0.48 box, with a probe in place of the
// real behaviour: an explosion's message is counted and the world goes on. The object belongs to
// the world; callers reach it through the returned probe's object().
BaseProbe* placeBase(TankWorld& t, vx::Vec2 at) {
  vx::Object* base = t.world.create("Base");
  base->setTag("MainHouse");
  base->setLayer(t.world.service<vx::Physics>().layer("Base"));
  base->setPosition({at.x, at.y, 0});
  base->add<vx::BoxCollider>(vx::BoxColliderDef{.size = vx::Vec2{0.48f, 0.48f}});
  return base->add<BaseProbe>();
}

enum class Target { Brick, Rock, Water, Bot, Player, Base };
// Removed means the target object is gone. Hit means it still stands but lost a life or, for the
// base, got its one message. Stays is neither of the two.
enum class Effect { Removed, Stays, Hit };

struct ImpactCase {
  const char* name;
  const char* area;  // explosion template
  Target target;
  // Player 1 is in the world in every case, also when an enemy's explosion is tested, since the
  // level that decides about rock is his.
  int player1Level;
  Effect expected;
};

// Puts the explosion area straight onto the target without firing a shell, so a failure here
// points at the area's own rules and not at the shell's flight. Each case gets a world of its own,
// so no damage carries over.
TEST(ShellImpact, FollowsTheImpactTable) {
  using namespace tank_templates;
  const ImpactCase cases[] = {
      {"player explosion, brick", kBulletExplore, Target::Brick, 1, Effect::Removed},
      {"enemy explosion, brick", kBulletExploreBot, Target::Brick, 1, Effect::Removed},
      {"player explosion, rock, player 1 at level 3", kBulletExplore, Target::Rock, 3, Effect::Stays},
      {"player explosion, rock, player 1 at level 4", kBulletExplore, Target::Rock, 4, Effect::Removed},
      {"enemy explosion, rock, player 1 at level 4", kBulletExploreBot, Target::Rock, 4, Effect::Stays},
      {"player explosion, water", kBulletExplore, Target::Water, 4, Effect::Stays},
      {"player explosion, enemy", kBulletExplore, Target::Bot, 1, Effect::Hit},
      {"enemy explosion, enemy", kBulletExploreBot, Target::Bot, 1, Effect::Stays},
      {"enemy explosion, player", kBulletExploreBot, Target::Player, 1, Effect::Hit},
      {"player explosion, player", kBulletExplore, Target::Player, 1, Effect::Stays},
      {"player explosion, base", kBulletExplore, Target::Base, 1, Effect::Hit},
      {"enemy explosion, base", kBulletExploreBot, Target::Base, 1, Effect::Hit},
  };
  for (const ImpactCase& c : cases) {
    TankWorld t;
    // The 3 is the number of lives the player's hit check below compares with.
    GameManager* gm = t.controller(3);
    Player* p1 = t.playerAt({-2, -2}, 0);
    // Starts at 1 because a new tank is at level 1: level 4 takes three upgrades, level 1 none.
    for (int level = 1; level < c.player1Level; ++level) p1->UpgadeTankLevel();
    const vx::Vec2 at{1, 1};
    // A Ref turns empty when its object is destroyed, which is how a removed tile is told from a
    // standing one; a plain pointer could not be asked.
    vx::Ref<vx::Object> target;
    Bot* bot = nullptr;
    Player* player = nullptr;
    BaseProbe* base = nullptr;
    switch (c.target) {
      case Target::Brick: target = t.place(kBrick, at); break;
      case Target::Rock: target = t.place(kRock, at); break;
      case Target::Water: target = t.place(kWater, at); break;
      case Target::Bot:
        // Type 4 starts with four lives, so one explosion leaves it standing with fewer than 4 and
        // the case reads as Hit, not Removed.
        bot = t.botAt(at, 4);
        target = &bot->object();
        break;
      case Target::Player:
        player = t.playerAt(at, 1);
        target = &player->object();
        break;
      case Target::Base:
        base = placeBase(t, at);
        target = &base->object();
        break;
    }
    t.world.stepFrames(1);
    // Where a shell coming from below stops: just inside the target's lower edge.
    const bool tile = c.target == Target::Brick || c.target == Target::Rock || c.target == Target::Water;
    // Half a tile is 0.12 and half a tank or base 0.24. With the target at y 1 the area lands at 1
    // - 0.12 + 0.03 = 0.91 for a tile and at 0.79 for the others, 0.03 inside the lower edge
    // either way.
    t.place(c.area, {at.x, at.y - (tile ? 0.12f : 0.24f) + 0.03f});
    t.world.stepFrames(2);

    bool hit = false;
    if (bot) hit = bot->live < 4;
    if (player) hit = gm->playerLive < 3;
    if (base) hit = base->explored == 1;
    // An empty Ref is asked about first, so a target that is gone counts as Removed whatever the
    // hit flag says.
    const Effect got = !target ? Effect::Removed : hit ? Effect::Hit : Effect::Stays;
    EXPECT_EQ(got, c.expected) << c.name;

    t.world.stepFrames(5);  // 0.15 s after it was made the area is gone, whatever it met
    EXPECT_EQ(t.count(c.area), 0) << c.name;
  }
}

// Player 2 fires at tank level 4 in both rounds and only player 1's level changes, so a different
// fate of the rock can come from player 1 alone.
TEST(ShellImpact, RockBreaksByPlayerOnesLevelWhoeverFired) {
  for (int p1Level : {1, 4}) {
    TankWorld t;
    t.controller();
    // Parked far off the line of fire: he is here for his level only.
    Player* p1 = t.playerAt({-2, -2}, 0);
    Player* p2 = t.playerAt({0, 0}, 1);
    for (int i = 1; i < p1Level; ++i) p1->UpgadeTankLevel();
    for (int i = 1; i < 4; ++i) p2->UpgadeTankLevel();
    // The tile spans x 0 to 0.24, so the shell going up along x 0 meets its left edge.
    vx::Ref<vx::Object> rock = t.place(tank_templates::kRock, {0.12f, 1.0f});
    t.world.stepFrames(30);
    p2->isFire = true;  // player 2 faces up, at tank level 4
    t.world.stepFrames(20);
    // The Ref is true while the rock stands: expected at player 1's level 1 (1 < 4), and gone at
    // level 4.
    EXPECT_EQ(static_cast<bool>(rock), p1Level < 4) << "player 1 at level " << p1Level;
  }
}

TEST(Tiles, WaterFlowsThroughItsThreePicturesAndTheOthersStandStill) {
  TankWorld t;
  const vx::Sprite* water = t.place(tank_templates::kWater, {0, 0})->get<vx::Sprite>();
  const vx::Sprite* brick = t.place(tank_templates::kBrick, {1, 0})->get<vx::Sprite>();
  // Sets keep each picture number once, so comparing them whole shows both that every expected
  // picture came up and that no other did.
  std::set<int> waterFrames, brickFrames;
  for (int frame = 0; frame < 30; ++frame) {  // one second at 3 pictures a second
    t.world.stepFrames(1);
    waterFrames.insert(water->frame());
    brickFrames.insert(brick->frame());
  }
  EXPECT_EQ(waterFrames, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(brickFrames, (std::set<int>{0}));
}

TEST(ShellFlight, FliesOverWaterAndForestAndBreaksTwoBricksAhead) {
  TankWorld t;
  t.controller();
  // The side of a tile. Tiles centred half a side left and right of x 0 share an edge there, right
  // in the shell's path.
  const float c = 0.24f;
  vx::Ref<vx::Object> water = t.place(tank_templates::kWater, {-0.5f * c, 0.7f});
  vx::Ref<vx::Object> forest = t.place(tank_templates::kForest, {0.5f * c, 1.2f});
  vx::Ref<vx::Object> left = t.place(tank_templates::kBrick, {-0.5f * c, 2.0f});
  vx::Ref<vx::Object> right = t.place(tank_templates::kBrick, {0.5f * c, 2.0f});
  vx::Ref<vx::Object> behind = t.place(tank_templates::kBrick, {0.5f * c, 2.0f + c});
  Player* p = t.playerAt({0, 0});
  p->fire();
  t.world.stepFrames(20);
  EXPECT_TRUE(water);
  EXPECT_TRUE(forest);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  EXPECT_TRUE(behind);  // one row per shell
  EXPECT_EQ(t.count(tank_templates::kPlayerBullet), 0);
}

TEST(ShellFlight, EnemyShellVanishesAfterOneAndAHalfSeconds) {
  TankWorld t;
  Bot* b = t.botAt({0, 0});
  // Stops the enemy's timed actions, so the shell fired below is its only one and the tank does
  // not turn or drive by itself.
  b->cancelInvokes();
  b->direction = "RIGHT";
  b->object().setRotation({0, 0, -90});
  b->fire();
  vx::Ref<vx::Object> shell = t.world.findObject(tank_templates::kBotBullet);
  ASSERT_TRUE(shell);
  const float startX = shell->position().x;
  float lastX = 0;
  // 1.5 s are 45 frames; the limit of 50 leaves a little room and still ends the loop if the shell
  // never goes.
  for (int frame = 0; frame < 50 && shell; ++frame) {
    // Read before the step, because the step may destroy the shell; after the loop this holds the
    // last place it was seen.
    lastX = shell->position().x;
    t.world.stepFrames(1);
  }
  EXPECT_FALSE(shell);
  // 6 units per second for 1.5 s make 9. The tolerance covers the 0.2 units flown in one frame, as
  // the last reading is taken before the step that removes the shell.
  EXPECT_NEAR(lastX - startX, 9.0f, 0.25f);  // 6 units per second
}

TEST(ShellFlight, BothPlayersFiringInOneFrameSendBothShellsTheLastFirersWay) {
  TankWorld t;
  Player* p1 = t.playerAt({-1, 0}, 0);
  Player* p2 = t.playerAt({1, 0}, 1);
  p2->moveRight();
  t.world.stepFrames(12);
  // The order of these two calls, with no step between them, is what is tested: player 2 fires
  // last, so both shells must fly to the right.
  p1->fire();  // facing up
  p2->fire();  // facing right, fired last
  t.world.stepFrames(1);
  // Counted because the checks in the loop would pass unnoticed if there were no shells at all.
  int shells = 0;
  for (Bullet* b : t.world.findComponents<Bullet>()) {
    ++shells;
    EXPECT_GT(b->velocity_x, 0);
    EXPECT_EQ(b->velocity_y, 0);
  }
  EXPECT_EQ(shells, 2);
}

TEST(ShellFlight, AShellTouchingTwoThingsLeavesOneExplosion) {
  TankWorld t;
  t.place(tank_templates::kBrick, {-0.12f, 1.0f});
  t.place(tank_templates::kBrick, {0.12f, 1.0f});
  Player* p = t.playerAt({0, 0});
  p->fire();
  // An explosion lasts only a few frames, so the highest count over the whole flight is kept.
  // Ending at exactly 1 also proves that there was an explosion.
  int most = 0;
  for (int i = 0; i < 20; ++i) {
    t.world.stepFrames(1);
    most = std::max(most, t.count(tank_templates::kBulletExplore));
  }
  EXPECT_EQ(most, 1);
}

// --- explosion areas at the map's border ---

using game::MapLayout;
constexpr float kLeft = MapLayout::kFieldLeft;
constexpr float kBottom = MapLayout::kFieldBottom;
constexpr float kRight = kLeft + MapLayout::kFieldSide;
constexpr float kTop = kBottom + MapLayout::kFieldSide;

// Two shells fired at each other down one lane meet and both go, at every distance and whichever
// fires first: closing by both their speeds, they once jumped past each other in one step and
// each hit the other's tank.
TEST(ShellFlight, ShellsFiredHeadOnMeetWhateverTheDistance) {
  using namespace tank_templates;
  // Distances run from 1.20 to 2.00 between the tanks' centres in steps of 0.02, each with the
  // enemy firing a frame early, in the same frame and a frame late: 123 duels.
  for (int d = 0; d <= 40; ++d)
    for (int enemyLate : {-1, 0, 1}) {
      const float distance = 1.2f + 0.02f * static_cast<float>(d);
      SCOPED_TRACE("distance " + std::to_string(distance) + ", enemy fires " + std::to_string(enemyLate) + " frames late");
      TankWorld t;
      GameManager* gm = t.controller(3);
      Player* p1 = t.playerAt({0, -1}, 0);
      Bot* enemy = t.botAt({0, -1 + distance}, 1);
      enemy->cancelInvokes();
      // Taken before the shots, so that the check below can tell whether the enemy is still there
      // before its lives are read.
      const vx::Ref<vx::Object> enemyTank(&enemy->object());
      t.world.stepFrames(1);
      enemy->direction = "DOWN";
      enemy->object().setRotation(facing::rotationOf("DOWN"));
      p1->direction = "UP";
      p1->object().setRotation(facing::rotationOf("UP"));
      t.world.stepFrames(1);
      const int enemyLives = enemy->live;
      // Runs from the earlier shot to the later one. With -1 the enemy fires in frame -1 and the
      // player in frame 0; with 1 it is the other way round; with 0 there is one pass, and both
      // fire before the same step.
      for (int frame = std::min(0, enemyLate); frame <= std::max(0, enemyLate); ++frame) {
        if (frame == 0) p1->fire();
        if (frame == enemyLate) enemy->fire();
        t.world.stepFrames(1);
      }
      // Time enough for a shell that got past the other to cross the 2 units at most and hit a
      // tank.
      t.world.stepFrames(45);
      EXPECT_EQ(t.count(kPlayerBullet) + t.count(kBotBullet), 0) << "a shell flew on";
      EXPECT_EQ(gm->playerLive, 3) << "the enemy's shell reached the player";
      EXPECT_TRUE(p1->enabled()) << "the enemy's shell reached the player";
      ASSERT_TRUE(enemyTank) << "the player's shell reached the enemy";
      EXPECT_EQ(enemy->live, enemyLives) << "the player's shell reached the enemy";
      if (::testing::Test::HasFailure()) return;  // one case's report is enough
    }
}

TEST(ExplosionArea, GoesWithinItsLifeWhateverItTouches) {
  struct Case {
    const char* name;
    vx::Vec2 at;
  };
  const Case cases[] = {{"nothing", {0, 0}},
                        {"the border only", {kLeft - 0.05f, 0}},
                        {"a brick", {1.0f, 1.0f}},
                        {"rock that stays", {-1.0f, 1.0f}}};
  for (const char* area : {tank_templates::kBulletExplore, tank_templates::kBulletExploreBot}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(area) + " on " + c.name);
      TankWorld t;
      // The border, the brick and the rock are there in every case; only the place of the area
      // changes, so each case differs in what it touches.
      t.place(tank_templates::kMapBorder, {0, 0});
      t.place(tank_templates::kBrick, {1.0f, 1.0f});
      t.place(tank_templates::kRock, {-1.0f, 1.0f});
      t.place(area, c.at);
      t.world.stepFrames(6);  // 0.2 s: past its 0.15 s
      EXPECT_EQ(t.count(area), 0);
    }
  }
}

TEST(ExplosionArea, ATankDrivingAlongTheEdgesAfterShotsIntoTheBorderKeepsItsLives) {
  TankWorld t;
  GameManager* gm = t.controller();
  t.place(tank_templates::kMapBorder, {0, 0});
  // Enemies facing the border from every side, flush, a cell away and in between (their shells
  // then meet the border just after leaving the barrel), each firing three times.
  const float gaps[3] = {0, 0.10f, 0.24f};
  const float along[3] = {-1.5f, 0, 1.5f};
  struct Shooter {
    vx::Vec2 at;
    const char* direction;
  };
  std::vector<Shooter> shooters;
  for (int i = 0; i < 3; ++i) {
    // Gives 0.24, 0.34 and 0.48. Each gap goes with one place along the edge, and all four sides
    // get all three: twelve shooters.
    const float d = 0.24f + gaps[i];  // from the edge to the tank's centre
    shooters.push_back({{kLeft + d, along[i]}, "LEFT"});
    shooters.push_back({{kRight - d, along[i]}, "RIGHT"});
    shooters.push_back({{along[i], kTop - d}, "UP"});
    shooters.push_back({{along[i], kBottom + d}, "DOWN"});
  }
  std::vector<Bot*> bots;
  for (const Shooter& s : shooters) {
    Bot* b = t.botAt(s.at);
    b->cancelInvokes();
    b->direction = s.direction;
    b->object().setRotation(facing::rotationOf(s.direction));
    bots.push_back(b);
  }
  // Three rounds half a second apart, 36 shells in all.
  for (int shot = 0; shot < 3; ++shot) {
    for (Bot* b : bots) b->fire();
    t.world.stepFrames(15);
  }
  t.world.stepFrames(15);
  EXPECT_EQ(t.count(tank_templates::kBotBullet), 0);
  EXPECT_EQ(t.count(tank_templates::kBulletExploreBot), 0) << "explosion areas left at the border";
  // The shooters stand along the edges and would block the lap; only what their shots left behind
  // may matter to the player.
  for (Bot* b : bots) t.world.destroy(&b->object());

  // Round the map along its border, corner to corner.
  const float near = 0.24f;
  Player* p = t.playerAt({kLeft + near, kBottom + near});
  // Without this the respawn shield could take the harm of a leftover explosion, and the lives
  // would prove nothing.
  p->timeLiveShield = 0;
  // From the bottom left corner this order makes a clockwise lap that ends where it began. A
  // different order would not follow the border.
  void (Player::*moves[4])() = {&Player::moveUp, &Player::moveRight, &Player::moveDown, &Player::moveLeft};
  for (auto move : moves)
    for (int frame = 0; frame < 300; ++frame) {
      (p->*move)();
      t.world.stepFrames(1);
    }
  EXPECT_EQ(gm->playerLive, 3);
  EXPECT_TRUE(p->enabled());
  EXPECT_NEAR(p->object().position().x, kLeft + near, 0.01f);  // it went all the way round
  EXPECT_NEAR(p->object().position().y, kBottom + near, 0.01f);
}

// --- the first thing a shell reaches ---

enum class Shooter { Player, Enemy };
// Bricks and RockAtLevel4 are two rows deep; Rock and BaseWall are a single row with a tank or the
// base right behind. The order must match the texts in describe(), which are looked up by the
// enumerator's number.
enum class Row { Bricks, Rock, RockAtLevel4, BaseWall, Tank };

struct PathCase {
  Shooter shooter;
  float gap;    // from the shooter's nose to the first row
  float speed;  // of the shell, units per second
  Row row;
};

std::string describe(const PathCase& c) {
  const char* rows[] = {"two rows of brick", "rock, a tank behind", "two rows of rock, player 1 at level 4",
                        "the base's wall, the base behind", "a tank, a tank behind"};
  return std::string(c.shooter == Shooter::Player ? "player" : "enemy") + " firing at " +
         rows[static_cast<int>(c.row)] + ", gap " + std::to_string(c.gap) + ", speed " + std::to_string(c.speed);
}

// One shot at a row in front of the shooter; what stands behind the row must be left alone.
void shootAtRow(const PathCase& c) {
  SCOPED_TRACE(describe(c));
  using namespace tank_templates;
  TankWorld t;
  GameManager* gm = t.controller(3);
  // The base's wall is met sideways, as by a tank beside it; the rest straight up.
  const char* facing = c.row == Row::BaseWall ? "RIGHT" : "UP";
  // The side direction is ahead turned a quarter clockwise: UP (0, 1) gives (1, 0), RIGHT (1, 0)
  // gives (0, -1). With the two, one layout serves both facings.
  const vx::Vec2 ahead = facing::unitOf(facing), side{ahead.y, -ahead.x};
  const vx::Vec2 origin{0, -1};
  // Turns distances from the shooter's centre into a place in the world: facing up, 0.36 along and
  // 0.12 across is (0.12, -0.64).
  auto at = [&](float along, float across) { return origin + ahead * along + side * across; };
  const float nose = 0.24f, cell = 0.24f, tank = 0.48f;
  // Half the tank, the gap and half a tile: with gap 0 the first row's centre is 0.36 ahead and
  // the second's 0.60.
  const float row1 = nose + c.gap + cell / 2;  // centre of the first row
  const float row2 = row1 + cell;

  // The shooter; player 1 is in the world either way (its level decides for rock).
  Player* p1 = t.playerAt(c.shooter == Shooter::Player ? origin : vx::Vec2{-2.5f, -2.5f}, 0);
  if (c.row == Row::RockAtLevel4)
    for (int level = 1; level < 4; ++level) p1->UpgadeTankLevel();
  // Enemies that neither move nor fire on their own.
  auto stillBot = [&](vx::Vec2 where, int type) {
    Bot* b = t.botAt(where, type);
    b->cancelInvokes();
    return b;
  };
  Bot* enemyShooter = c.shooter == Shooter::Enemy ? stillBot(origin, 1) : nullptr;

  // Tiles in first must be gone after the shot, those in second must still stand. Rock at a low
  // level is therefore put in second although it is the row being shot at.
  std::vector<vx::Ref<vx::Object>> first, second;
  Bot* targetBot = nullptr;
  Bot* victimBot = nullptr;
  Player* targetPlayer = nullptr;
  Player* victimPlayer = nullptr;
  BaseProbe* base = nullptr;
  // What stands right behind a one-tile row, or behind the tank shot at: what the shooter's
  // explosion would damage.
  auto victimAt = [&](float along) {
    // The victim is always of the side this shooter can hurt, or a shell reaching through would go
    // unnoticed. It is player 2 when an enemy fires, because player 1 may be the target himself.
    if (c.shooter == Shooter::Player) victimBot = stillBot(at(along, 0), 4);
    else victimPlayer = t.playerAt(at(along, 0), 1);
  };
  switch (c.row) {
    case Row::Bricks:
    case Row::RockAtLevel4: {
      const char* tile = c.row == Row::Bricks ? kBrick : kRock;
      // Two tiles side by side cover the full 0.48 width of the tank, one on each side of the
      // shell's line.
      for (float across : {-cell / 2, cell / 2}) {
        first.push_back(t.place(tile, at(row1, across)));
        second.push_back(t.place(tile, at(row2, across)));
      }
      break;
    }
    case Row::Rock:
      for (float across : {-cell / 2, cell / 2}) second.push_back(t.place(kRock, at(row1, across)));
      // Half a tile and half a tank beyond the row's centre, so the victim touches the back of the
      // tile: 0.72 ahead with gap 0.
      victimAt(row1 + cell / 2 + tank / 2);
      break;
    case Row::BaseWall:
      for (float across : {-cell / 2, cell / 2}) first.push_back(t.place(kBrick, at(row1, across)));
      base = placeBase(t, at(row1 + cell / 2 + tank / 2, 0));
      break;
    case Row::Tank: {
      const vx::Vec2 target = at(nose + c.gap + tank / 2, 0);
      if (c.shooter == Shooter::Player) {
        targetBot = stillBot(target, 4);
      } else {
        targetPlayer = p1;
        // Player 1 was parked out of the way when he was made and is moved in front of the gun
        // only for this row.
        battle_physics::teleport(p1->object(), target);
      }
      victimAt(nose + c.gap + tank + tank / 2);
      break;
    }
  }
  t.world.stepFrames(1);

  if (enemyShooter) {
    enemyShooter->direction = facing;
    enemyShooter->object().setRotation(facing::rotationOf(facing));
    t.world.stepFrames(1);
    enemyShooter->fire();
    vx::Object* shell = t.world.findObject(kBotBullet);
    ASSERT_NE(shell, nullptr);
    // Must come after fire() and before the next step, so that the whole flight is at the case's
    // speed. The player's shell below is set through its own speed field at the same moment.
    battle_physics::setVelocity(*shell, ahead * c.speed);
  } else {
    p1->direction = facing;
    p1->object().setRotation(facing::rotationOf(facing));
    p1->fire();
    vx::Object* shell = t.world.findObject(kPlayerBullet);
    ASSERT_NE(shell, nullptr);
    shell->get<Bullet>()->speed = c.speed;
  }
  // One second: even the slowest shell, at 3 units per second, gets well past the widest gap of 1.
  t.world.stepFrames(30);

  EXPECT_EQ(t.count(kPlayerBullet) + t.count(kBotBullet), 0) << "the shell flew on";
  for (auto& tile : first) EXPECT_FALSE(tile) << "a tile of the first row stands";
  for (auto& tile : second) EXPECT_TRUE(tile) << "a tile behind the first row, or rock, is gone";
  EXPECT_EQ(base ? base->explored : 0, 0) << "the base fell through its wall";
  EXPECT_EQ(targetBot ? targetBot->live : 3, 3) << "the tank shot at was not hit once";
  EXPECT_EQ(victimBot ? victimBot->live : 4, 4) << "the tank behind was hit";
  EXPECT_FALSE(targetPlayer && targetPlayer->enabled()) << "the tank shot at was not hit";
  EXPECT_FALSE(victimPlayer && !victimPlayer->enabled()) << "the tank behind was hit";
  // Both players draw on this one count, so a shell that hit the target and the player behind it
  // would leave 1, not 2.
  EXPECT_EQ(gm->playerLive, targetPlayer ? 2 : 3);
}

TEST(ShellPath, AShellBurstsAtTheFirstThingItReachesAndHitsNothingBehindIt) {
  // Every gap a tank's steps can leave (they move 0.02 to 0.04 a frame) up to a cell and more.
  std::vector<float> gaps;
  // Gaps of 0 to 0.26 and two wide ones make 29. With three speeds, five rows for the player and
  // four for the enemy, that is 783 shots, each in a new world.
  for (int g = 0; g <= 26; ++g) gaps.push_back(0.01f * static_cast<float>(g));
  for (float g : {0.48f, 1.0f}) gaps.push_back(g);
  for (Shooter shooter : {Shooter::Player, Shooter::Enemy})
    for (float speed : {3.0f, shooter == Shooter::Player ? 7.5f : 6.0f, 12.0f})
      for (float gap : gaps)
        for (Row row : {Row::Bricks, Row::Rock, Row::RockAtLevel4, Row::BaseWall, Row::Tank}) {
          if (row == Row::RockAtLevel4 && shooter == Shooter::Enemy) continue;  // enemy shells never break rock
          shootAtRow({shooter, gap, speed, row});
          if (::testing::Test::HasFailure()) return;  // one case's report is enough
        }
}

}  // namespace
