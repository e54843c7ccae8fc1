// Whole levels played headless, from the level start to the "GameOver" scene.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/HeadlessLevel.h"
#include "app/LevelReport.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/sdk/Analytics.h"
#include "engine/store/Store.h"
#include "game/battle/GameManager.h"
#include "game/battle/Player.h"
#include "game/levels/MapGame.h"
#include "game/levels/MapLoader.h"
#include "game/levels/MapLayout.h"
#include "game/progress/GlobalQV.h"
#include "game/scenes/LevelRun.h"
#include "game/screens/GameOverManager.h"
#include "tests/game/GameWorldFixture.h"

namespace {

// A level file: a corridor three cells wide between rock, from the top row down to the bottom,
// around x = -0.715 (player 1's fixed respawn point), and the tank line `tanks`.
std::string corridorLevel(const std::string& tanks) {
  std::string row(26, '.');
  row[6] = row[10] = '#';
  std::string text;
  for (int line = 0; line < 26; ++line) text += row + "\n";
  return text + tanks + "\n";
}

struct LevelScenario : game_test::GameWorld {
  // One file per test: CTest runs the tests of this file side by side.
  std::string scriptPath = ::testing::TempDir() + "level_scenario_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";

  LevelScenario() : GameWorld(1) {}

  void writeScript(const std::string& text) { std::ofstream(scriptPath) << text; }

  // Moves the map's spawn points once the level scene is built, before its battle starts.
  void moveSpawnPoints(vx::Vec2 player, float botX) {
    world->stepFrames(1);  // the level scene loads at the end of this frame
    auto* map = world->findComponent<game::MapGame>();
    ASSERT_NE(map, nullptr);
    map->playerSpawnPoint->setPosition(player);
    for (auto* p : {&map->botSpwanPoint_1, &map->botSpwanPoint_2, &map->botSpwanPoint_3, &map->botSpwanPoint_4,
                    &map->botSpwanPoint_5})
      (*p)->setPosition(vx::Vec2{botX, 2.88f});
  }
};

TEST_F(LevelScenario, HoldingFireUpTheEnemiesColumnWins) {
  // Level 1 of set 1 sends three type-1 tanks, every spawn point stands over player 1 (who comes
  // in at the set's fixed point) in a corridor they cannot leave, and player 1 holds fire up it.
  assets().setText("lvl/new1", corridorLevel("SSS"));
  writeScript("1 key down L\n");
  LevelRunRequest request{1, 1, 1, 3000, 7, scriptPath};
  ASSERT_EQ(LevelRun::check(*world, request), "");
  LevelRun level(*world, request);
  level.start();
  moveSpawnPoints(game::MapLayout::kFixedRespawnP1, game::MapLayout::kFixedRespawnP1.x);
  const LevelRunReport report = app::playStartedLevel(*world, request);

  EXPECT_EQ(report.outcome, "won");
  EXPECT_EQ(world->currentScene(), "GameOver");
  EXPECT_EQ(report.kills, (std::array<int, 4>{3, 0, 0, 0}));
  EXPECT_EQ(report.enemiesCreated, 3);
  const auto& stored = store();
  EXPECT_EQ(stored.getString("isGameSuccess"), "TRUE");
  EXPECT_EQ(stored.getInt("score", -1), 300);
  EXPECT_EQ(stored.getInt("num of bot 1", -1), 3);
  EXPECT_EQ(stored.getInt("level unlock_1", -1), 2);  // level 2 of set 1 is open
  EXPECT_EQ(stored.getInt("player_alive", -1), 1);
  EXPECT_EQ(stored.getInt("player_lives", -1), 3);
  EXPECT_EQ(stored.getInt("player level", -1), 1);
  const auto* levelUp = analytics->last("level_up");
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->params[1].value, (std::variant<std::string, int64_t>(int64_t{2})));
  // The run went on into the game-over screen, until it counted the kills and waits for NEXT.
  EXPECT_EQ(report.scene, "GameOver");
  const auto* screen = world->findComponent<GameOverManager>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->tallyDone());
  EXPECT_EQ(stored.getInt("times played", -1), 1);
  EXPECT_NE(app::levelReportJson(report, request).find("\"outcome\":\"won\",\"scene\":\"GameOver\""), std::string::npos);
}

TEST_F(LevelScenario, ShootingTheOwnBaseLosesAndPreparesAFreshGame) {
  // Level 1 of set 0 with player 1 coming in right over the base: it turns down and fires
  // through the wall into the base.
  writeScript("1 key down Down\n3 key up Down\n1 key down L\n");
  LevelRunRequest request{0, 1, 1, 3000, 7, scriptPath};
  ASSERT_EQ(LevelRun::check(*world, request), "");
  LevelRun level(*world, request);
  level.start();
  const vx::Vec2 base = game::MapLayout::kMainHouse;
  moveSpawnPoints({base.x, base.y + 0.72f}, game::MapLayout::kBotSpawnPoints[0].x);
  const LevelRunReport report = app::playStartedLevel(*world, request);

  EXPECT_EQ(report.outcome, "lost");
  EXPECT_EQ(world->currentScene(), "GameOver");
  EXPECT_EQ(report.lives, 3);  // the base fell with every life left
  EXPECT_EQ(report.scene, "GameOver");
  const auto& stored = store();
  EXPECT_EQ(stored.getInt("score", -1), 0);  // REPLAY starts from nothing
  EXPECT_EQ(stored.getString("isGameSuccess"), "FALSE");
  EXPECT_FALSE(stored.hasKey("level unlock"));
  // Ready for a fresh one-player game.
  EXPECT_EQ(stored.getInt("player_alive", -1), 1);
  EXPECT_EQ(stored.getInt("player_lives", -1), 3);
  const auto* over = analytics->last("gameover");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->params[0].value, (std::variant<std::string, int64_t>(std::string("set-0 lev1"))));
  EXPECT_TRUE(analytics->has("gameover_stage_1"));
}

TEST_F(LevelScenario, BadRequestsAreNamedAndWriteNothing) {
  writeScript("1 key down Lefty\n");
  struct Case {
    LevelRunRequest request;
    std::string says;
  };
  const Case cases[] = {
      {{2, 1, 1, 10, 1, "none"}, "level set 2 does not exist"},
      {{0, 99, 1, 10, 1, "none"}, "level 99 of level set 0 does not exist"},
      {{1, 48, 1, 10, 1, "none"}, "level 48 of level set 1 does not exist"},
      {{1, 3, 1, 10, 1, scriptPath}, "line 1"},
      {{1, 3, 1, 10, 1, scriptPath + ".missing"}, "cannot read"},
  };
  for (const auto& c : cases) {
    const std::string problem = LevelRun::check(*world, c.request);
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
  assets().setText("values/battle.json", "{ not json");
  EXPECT_NE(LevelRun::check(*world, {1, 3, 1, 10, 1, "none"}).find("values/battle.json are malformed"), std::string::npos);
  EXPECT_FALSE(store().hasPendingChanges());
}

TEST_F(LevelScenario, ALevelWhoseTankLineSendsNoEnemyIsRefusedLikeAMissingOne) {
  // Such a level could never be won nor end: no enemy to destroy.
  for (const std::string& tanks : std::vector<std::string>{"xyz", "E", "~", "E~~", "  ", std::string(26, '.')}) {
    SCOPED_TRACE("tank line '" + tanks + "'");
    store().useMemory();
    assets().setText("lvl/new1", corridorLevel(tanks));
    const LevelRunRequest request{1, 1, 1, 300, 7, "none"};
    EXPECT_EQ(LevelRun::check(*world, request), "level 1 of level set 1 has no usable level file (lvl/new1)");

    LevelRun level(*world, request);
    level.start();
    world->stepFrames(3);  // the level scene loads, finds nothing to play and goes back
    EXPECT_EQ(GameManager::instance, nullptr) << "the battle started";
    EXPECT_TRUE(world->findComponents<Player>(true).empty());
  }
}

TEST_F(LevelScenario, WithPhonesAsControllersTheLevelStartsAfterTheInterludeAsFromThePicker) {
  game::GlobalQV::m_sbPhoneControl = true;
  LevelRun(*world, {1, 2, 1, 300, 7, "none"}).start();
  world->stepFrames(1);
  EXPECT_EQ(world->currentScene(), "AdNavMessage");
  world->stepFrames(7 * 30);  // its countdown (six seconds) runs out
  game::GlobalQV::m_sbPhoneControl = false;
  EXPECT_EQ(world->currentScene(), "Map 0 Loader4");
  EXPECT_EQ(store().getInt("level picked", -1), 2);
}

TEST_F(LevelScenario, SameSeedSameBattle) {
  const LevelRunRequest request{1, 5, 2, 900, 42, "random"};
  const std::string first = app::levelReportJson(app::playLevel(*world, request), request);
  newWorld();
  store().useMemory();
  const std::string second = app::levelReportJson(app::playLevel(*world, request), request);
  auto withoutTime = [](std::string s) { return s.substr(0, s.find("\"frame_us\"")); };
  EXPECT_EQ(withoutTime(first), withoutTime(second));
}

TEST_F(LevelScenario, TheStateHashTellsApartBattlesThatDifferByASeedOrOneFrame) {
  const LevelRunRequest base{1, 5, 2, 900, 42, "random"};
  LevelRunRequest otherSeed = base, frameShort = base;
  otherSeed.seed = 43;
  frameShort.frames = 899;
  const uint64_t hash = app::playLevel(*world, base).stateHash;
  for (const auto& request : {otherSeed, frameShort}) {
    newWorld();
    store().useMemory();
    const auto report = app::playLevel(*world, request);
    EXPECT_NE(report.stateHash, hash) << "seed " << request.seed << ", " << request.frames << " frames";
  }
}

TEST_F(LevelScenario, RepeatPlaysTheLevelAgainUntilTheFramesAreSpent) {
  // With no one at the controls, seed 8's enemies take the base twice within five minutes.
  LevelRunRequest request{1, 1, 1, 9000, 8, "none"};
  request.repeat = true;
  const auto report = app::playLevel(*world, request);
  EXPECT_EQ(report.frames, 9000);
  EXPECT_GE(report.games, 2);
}

}  // namespace
