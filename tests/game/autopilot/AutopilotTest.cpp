// The autopilot on small hand-made levels: what it sees, the way it finds, where a shot goes,
// and whole games it plays through the keys.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/BattleView.h"
#include "game/autopilot/RouteMap.h"
#include "game/autopilot/ShotLine.h"
#include "game/battle/Bot.h"
#include "game/battle/GameManager.h"
#include "game/battle/Player.h"
#include "game/levels/MapLayout.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "app/HeadlessLevel.h"
#include "game/scenes/LevelRun.h"
#include "tests/game/GameWorldFixture.h"

namespace {

using namespace autopilot;

// A level file of set 1 without the "v2" line: `rows` holds (line index, row text) pairs laid over
// an empty map; the tank line last.
std::string levelText(const std::vector<std::pair<int, std::string>>& rows, const std::string& tanks) {
  std::vector<std::string> map(26, std::string(26, '.'));
  for (const auto& [line, text] : rows) map[static_cast<size_t>(line)] = text;
  std::string out;
  for (const auto& row : map) out += row + "\n";
  return out + tanks + "\n";
}

// The cell a level file's line and column land on.
std::pair<int, int> cellOf(int line, int column) {
  const vx::Vec2 c = game::MapLayout::cellCentre(line, column);
  return {cellX(c.x), cellY(c.y)};
}

struct AutopilotLevel : game_test::GameWorld {
  AutopilotLevel() : GameWorld(3) {}

  // Builds level 1 of set 1 from `text` for a fresh game and lets its scene start (the base's
  // wall stands from the fourth frame on).
  void build(const std::string& text, int players = 1) {
    assets().setText("lvl/new1", text);
    game::GameParams::SetLevelSet(store(), 1);
    game::GlobalQV::SetPlayerCount(players);
    GameManager::RestartGame(store());
    game::MapLoader::Application_LoadLevel(*world, 1);
    world->stepFrames(5);
    view.look(*world, world->time().frameCount);
  }

  LevelRunReport play(const std::string& text, int players, uint64_t seed, int64_t frames = 9000) {
    assets().setText("lvl/new1", text);
    const LevelRunRequest request{1, 1, players, frames, seed, "autopilot"};
    EXPECT_EQ(LevelRun::check(*world, request), "");
    return app::playLevel(*world, request);
  }

  BattleView view;
};

std::string row(const std::string& from, char fill = '.') {
  std::string r(26, fill);
  for (size_t i = 0; i < from.size() && i < r.size(); ++i) r[i] = from[i];
  return r;
}

TEST_F(AutopilotLevel, SeesTheTilesTheBaseAndItsWall) {
  build(levelText({{10, row("+#~*")}}, "S"));
  struct Case {
    int column;
    Ground ground;
  };
  for (const Case c : {Case{0, Ground::Brick}, Case{1, Ground::Rock}, Case{2, Ground::Water}, Case{3, Ground::Open},
                       Case{4, Ground::Open}}) {
    const auto [cx, cy] = cellOf(10, c.column);
    EXPECT_EQ(view.ground(cx, cy), c.ground) << "column " << c.column;
  }
  const vx::Vec2 base = game::MapLayout::kMainHouse;
  EXPECT_EQ(view.ground(cellX(base.x - 0.1f), cellY(base.y - 0.1f)), Ground::Base);
  EXPECT_EQ(view.ground(cellX(base.x + 0.1f), cellY(base.y + 0.1f)), Ground::Base);
  for (vx::Vec2 w : game::MapLayout::wallTiles(base, game::MapLayout::kTileSize)) {
    EXPECT_TRUE(view.baseWall(cellX(w.x), cellY(w.y)));
    EXPECT_EQ(view.ground(cellX(w.x), cellY(w.y)), Ground::Brick);
  }
  EXPECT_EQ(view.ground(-1, 0), Ground::Edge);
  EXPECT_EQ(view.ground(0, kCells), Ground::Edge);
  ASSERT_TRUE(view.base());
}

TEST_F(AutopilotLevel, CountsTheLooksAnEnemyHasStoodStillAndSeesHowFarItMoved) {
  build(levelText({}, "S"));
  // Appearing, then on its way down: a look that finds it where it was (give or take a pushed
  // thousandth) counts one more, any other starts again from nought and tells the way it went.
  std::optional<TankSight> last;
  bool sawItMove = false, sawItStand = false;
  for (int frame = 0; frame < 150; ++frame) {
    world->stepFrames(1);
    view.look(*world, world->time().frameCount);
    ASSERT_EQ(view.enemies().size(), 1u);
    const TankSight& e = view.enemies()[0];
    if (last) {
      const bool same = std::fabs(e.at.x - last->at.x) + std::fabs(e.at.y - last->at.y) < 0.003f;
      EXPECT_EQ(e.stillFrames, same ? last->stillFrames + 1 : 0) << "frame " << frame;
      const vx::Vec2 moved = same ? vx::Vec2{0, 0} : e.at - last->at;
      EXPECT_FLOAT_EQ(e.moved.x, moved.x) << "frame " << frame;
      EXPECT_FLOAT_EQ(e.moved.y, moved.y) << "frame " << frame;
      sawItMove |= !same;
      sawItStand |= same && e.stillFrames > 10;
    }
    last = e;
  }
  EXPECT_TRUE(sawItStand);
  EXPECT_TRUE(sawItMove);
}

TEST_F(AutopilotLevel, SeesWhenEachEnemyFiredAndWhenItsGunIsLoadedAgain) {
  // One enemy, its gun loading from its appearing on. It drives off to the right along the top
  // row; the player (shielded after the respawn) is set down in that row ahead of it as its gun
  // gets loaded: it fires at the player, and at random now and then.
  build(levelText({}, "S"));
  const int shellLayer = world->service<vx::Physics>().layer("BotShell");
  Bot* bot = world->findComponent<Bot>();
  Player* player = world->findComponent<Player>();
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(player, nullptr);
  size_t shells = 0;
  int lastAgo = 0, lastReload = 0, shots = 0, shotsAtUs = 0, loadingLooks = 0;
  for (int frame = 0; frame < 240; ++frame) {
    if (frame == 70) player->object().setPosition(bot->object().position() + vx::Vec3(1.5f, 0, 0));
    world->stepFrames(1);
    view.look(*world, world->time().frameCount);
    size_t now = 0;
    for (const auto& o : world->objects()) now += o->layer() == shellLayer && !o->isDestroyed();
    ASSERT_EQ(view.enemies().size(), 1u);
    const TankSight& e = view.enemies()[0];
    if (now > shells) {
      EXPECT_EQ(e.firedAgo, 0) << "frame " << frame;
      ++shots;
      shotsAtUs += e.reload > lastReload;  // the shot emptied the gun
    } else if (shots) {
      EXPECT_EQ(e.firedAgo, lastAgo + 1) << "frame " << frame;
    } else {
      EXPECT_EQ(e.firedAgo, TankSight::kNotSeenFiring);
    }
    // From its appearing on, a gun the view sees loading is loading, for just as long. (One
    // that fires away from us may empty it behind the view's back: taken as loaded, it is
    // taken for more dangerous than it is.)
    if (!e.appearing && e.reload > 0) {
      EXPECT_EQ(e.reload, std::lround((bot->fireTimeDelay - bot->fireTimeDelayCounter) * 30)) << "frame " << frame;
      ++loadingLooks;
    }
    shells = now;
    lastAgo = e.firedAgo;
    lastReload = e.reload;
  }
  EXPECT_EQ(shotsAtUs, 1);
  EXPECT_GE(shots, 3);
  EXPECT_GT(loadingLooks, 60);  // from its appearing, and after its shot at us
}

TEST_F(AutopilotLevel, SeesHowLongItsShieldHasLeft) {
  build(levelText({}, "S"));
  int shieldedLooks = 0, lastLeft = 0;
  for (int frame = 0; frame < 200; ++frame) {
    world->stepFrames(1);
    view.look(*world, world->time().frameCount);
    const auto& me = view.own(0);
    if (!me) continue;
    if (!me->shielded) {
      EXPECT_EQ(me->shieldFrames, 0);
      continue;
    }
    // Three seconds from the respawn on, one frame less at each look.
    if (shieldedLooks++ == 0) EXPECT_NEAR(me->shieldFrames, 90, 1);
    else EXPECT_NEAR(me->shieldFrames, lastLeft - 1, 1);
    lastLeft = me->shieldFrames;
  }
  EXPECT_GT(shieldedLooks, 80);
}

TEST_F(AutopilotLevel, FindsTheGapInARockWallAndGoesThroughBrick) {
  // Line 8 is rock but for a gap two cells wide at columns 20 and 21; line 14 is all brick.
  std::string rocks(26, '#');
  rocks[20] = rocks[21] = '.';
  build(levelText({{8, rocks}, {14, std::string(26, '+')}}, "S"));
  const std::array<uint16_t, kCells * kCells> none{};
  RouteMap route;
  const RouteCosts costs;  // 9 frames a step, 20 more for a shot

  const auto [gapX, rockY] = cellOf(8, 20);
  const GridPoint below{gapX - 8, rockY - 3};
  const GridPoint above{gapX - 8, rockY + 3};
  route.plan(view, below, costs, none);
  // Round by the gap (a tank there stands on its right-hand cell's corner): 9 steps right,
  // 6 up, 9 left; a straight way through rock there is none.
  EXPECT_EQ(route.cost(above), (9 + 6 + 9) * costs.step);
  EXPECT_EQ(route.firstStep(above), Dir::Right);
  EXPECT_EQ(route.firstStep(below), std::nullopt);

  // Through the brick line: two steps of brick to shoot.
  const auto [bx, brickY] = cellOf(14, 5);
  const GridPoint under{bx, brickY - 1};
  const GridPoint over{bx, brickY + 2};
  route.plan(view, under, costs, none);
  EXPECT_EQ(route.cost(over), 3 * costs.step + costs.shot);
  EXPECT_EQ(route.firstStep(over), Dir::Up);
  EXPECT_EQ(RouteMap::ahead(view, under, Dir::Up, false), RouteMap::Ahead::Shoot);
}

TEST_F(AutopilotLevel, AShotDownTowardTheBaseIsSeenForWhatItIs) {
  build(levelText({{5, row("..#")}, {16, row("~~~~~~~~~~~~~~~~~~~~~~~~~~")}}, "S"));
  const vx::Vec2 base = game::MapLayout::kMainHouse;
  const vx::Vec2 overBase{base.x, base.y + 6 * kCell};
  struct Case {
    vx::Vec2 from;
    Dir d;
    ShotTrace::Hit first;
    bool baseInLine, intoWall;
  };
  const Case cases[] = {
      // Straight down: the wall's top row first, the base behind it.
      {overBase, Dir::Down, ShotTrace::Hit::Brick, true, true},
      // Up over the water row: water stops no shell; the battlefield's top edge does.
      {overBase, Dir::Up, ShotTrace::Hit::Edge, false, false},
      // Along a row beside the base: nothing of it in line.
      {{base.x - 8 * kCell, base.y + 6 * kCell}, Dir::Right, ShotTrace::Hit::Edge, false, false},
  };
  for (const Case& c : cases) {
    const ShotTrace shot = traceShot(view, c.from, c.d);
    EXPECT_EQ(shot.first, c.first) << static_cast<int>(c.d);
    EXPECT_EQ(shot.baseInLine, c.baseInLine) << static_cast<int>(c.d);
    EXPECT_EQ(shot.intoWall, c.intoWall) << static_cast<int>(c.d);
  }
  const auto [rx, ry] = cellOf(5, 2);
  const vx::Vec2 belowRock = worldOf({rx + 1, ry - 4});
  const ShotTrace rock = traceShot(view, belowRock, Dir::Up);
  EXPECT_EQ(rock.first, ShotTrace::Hit::Rock);
  EXPECT_NEAR(rock.distance, 4 * kCell, 1e-4);  // from the tank's centre
}

TEST_F(AutopilotLevel, KnowsWhichShellsReachTheBase) {
  build(levelText({}, "S"));
  const vx::Vec2 base = game::MapLayout::kMainHouse;
  const vx::Vec2 overBase{base.x, base.y + 10 * kCell};
  struct Case {
    vx::Vec2 at;
    Dir d;
    bool reaches;
  };
  auto check = [&](std::initializer_list<Case> cases, const char* when) {
    for (const Case& c : cases)
      EXPECT_EQ(reachesBase(view, c.at, c.d), c.reaches) << when << ", way " << static_cast<int>(c.d);
  };
  // The wall takes a shell coming down before the base does.
  check({{overBase, Dir::Down, false}}, "wall standing");

  // Its top row shot away, the base lies open from above; not to a shell flying up or past it.
  const int brick = world->service<vx::Physics>().layer("Brick");
  for (const auto& o : world->objects())
    if (o->layer() == brick && o->position().y > base.y + kCell && std::fabs(o->position().x - base.x) < kCell)
      world->destroy(o.get());
  world->stepFrames(1);
  view.look(*world, world->time().frameCount);
  check({{overBase, Dir::Down, true}, {overBase, Dir::Up, false}, {{base.x + 3 * kCell, overBase.y}, Dir::Down, false}},
        "top row gone");
}

TEST_F(AutopilotLevel, WinsWhenTheEnemiesAreBehindBrick) {
  // Two brick lines across the whole map between the enemies and the tanks.
  const std::string text = levelText({{12, std::string(26, '+')}, {13, std::string(26, '+')}}, "SSsS");
  struct Case {
    int players;
    uint64_t seed;
  };
  for (const Case c : {Case{1, 1}, Case{1, 2}, Case{2, 3}}) {
    newWorld();
    const LevelRunReport report = play(text, c.players, c.seed);
    EXPECT_EQ(report.outcome, "won") << c.players << " players, seed " << c.seed;
    EXPECT_EQ(report.kills[0] + report.kills[1], 4);
  }
}

TEST_F(AutopilotLevel, StandsInTheBasesOpenColumnOnlyWhileAnEnemyIsOverIt) {
  // A frozen enemy two grid points beside the base's column, well above it, its gun down; our
  // tank below it and to the left. With the wall's top row shot away the enemy is a turn from a
  // shot at the base, and the tank takes the column under it, facing up; with the wall standing
  // it goes for the enemy's row instead.
  const vx::Vec2 base = game::MapLayout::kMainHouse;
  const GridPoint b = snap(base);
  const GridPoint enemyAt{b.x + 2, b.y + 12}, startAt{b.x - 6, b.y + 6};
  for (const bool topGone : {true, false}) {
    newWorld();
    build(levelText({}, "S"));
    if (topGone) {
      const int brick = world->service<vx::Physics>().layer("Brick");
      for (const auto& o : world->objects())
        if (o->layer() == brick && o->position().y > base.y + kCell && std::fabs(o->position().x - base.x) < kCell)
          world->destroy(o.get());
    }
    world->stepFrames(60);  // both tanks have appeared
    Bot* bot = world->findComponent<Bot>();
    Player* tank = world->findComponent<Player>();
    ASSERT_NE(bot, nullptr);
    ASSERT_NE(tank, nullptr);
    bot->clocked();
    bot->object().setPosition({worldOf(enemyAt).x, worldOf(enemyAt).y, 0});
    tank->object().setPosition({worldOf(startAt).x, worldOf(startAt).y, 0});

    Autopilot pilot(*world, 1);
    world->service<vx::Input>().setPoller([&pilot](vx::Input& in, int64_t frame) { pilot.feed(in, frame); });
    world->stepFrames(120);
    const auto& me = pilot.view().own(0);
    ASSERT_TRUE(me);
    const GridPoint at = snap(me->at);
    if (topGone) {
      EXPECT_EQ(at.x, b.x);
      EXPECT_LT(at.y, enemyAt.y - 1);
      EXPECT_EQ(me->facing, Dir::Up);
    } else {
      EXPECT_NE(at.x, b.x) << "at " << at.x << "," << at.y;
    }
  }
}

TEST_F(AutopilotLevel, DrivesThroughTheKeysAPlayerWouldPress) {
  // The tanks move and fire only through the input reader: the keys it holds are the keys
  // the reader sees.
  build(levelText({}, "SSSS"), 2);
  Autopilot pilot(*world, 2);
  auto& input = world->service<vx::Input>();
  input.setPoller([&pilot](vx::Input& in, int64_t frame) { pilot.feed(in, frame); });
  int moved = 0;
  for (int frame = 0; frame < 600; ++frame) {
    world->stepFrames(1);
    for (int id = 0; id < 2; ++id) {
      const auto& choice = pilot.choice(id);
      const std::array<vx::Key, 4> keys = id == 0 ? std::array{vx::Key::Up, vx::Key::Down, vx::Key::Right, vx::Key::Left}
                                                   : std::array{vx::Key::W, vx::Key::S, vx::Key::D, vx::Key::A};
      for (int d = 0; d < 4; ++d)
        EXPECT_EQ(input.held(keys[static_cast<size_t>(d)]), choice.move == static_cast<Dir>(d));
      EXPECT_EQ(input.held(id == 0 ? vx::Key::L : vx::Key::G), choice.fire);
      moved += choice.move.has_value();
    }
  }
  EXPECT_GT(moved, 100);
}

}  // namespace
