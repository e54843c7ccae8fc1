#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "engine/ui/Label.h"
#include "game/scenes/GameOverStandIn.h"

namespace {

struct Case {
  const char* outcome;
  int picked;
  int expectedLevel;
};

TEST(GameOverStandIn, EnterPlaysTheNextLevelAfterAWinAndTheSameAfterALoss) {
  vx::log::setQuiet(true);
  vx::assets().setRoot(VX_TEST_ASSET_DIR);
  // Level 3 won leads to 4 and level 3 lost to 3 again. Level 47 is the last of set 1, so winning
  // it goes round to 1.
  const Case cases[] = {{"TRUE", 3, 4}, {"FALSE", 3, 3}, {"TRUE", 47, 1}};
  for (const auto& c : cases) {
    vx::store().useMemory();
    vx::World world;
    game::registerContent(world);
    game::GameParams::SetLevelSet(1);
    vx::store().setString("isGameSuccess", c.outcome);
    vx::store().setInt("level picked", c.picked);
    ASSERT_TRUE(world.loadSceneNow(GameOverStandIn::kScene));
    world.stepFrames(2);
    world.service<vx::Input>().queue(vx::InputEvent::keyDown(vx::Key::Enter));
    world.stepFrames(1);
    EXPECT_EQ(game::MapLoader::m_siLevel, c.expectedLevel) << c.outcome << " " << c.picked;
    EXPECT_EQ(world.currentScene(), game::MapLoader::kFileLevelScene);
  }
}

// The level's score against the set's high score (500 unless stored): strictly more is recorded.
TEST(GameOverStandIn, RecordsANewHighScoreOfTheSetAndPlayerCount) {
  vx::log::setQuiet(true);
  vx::assets().setRoot(VX_TEST_ASSET_DIR);
  const struct {
    int players, levelSet, score;
    const char* key;
    int stored;
    bool shown;
  } cases[] = {
      {1, 1, 501, "hiscore_p1_1", 501, true},
      {1, 1, 500, "hiscore_p1_1", 500, false},
      {2, 1, 1200, "hiscore_p2_1", 1200, true},
      {1, 0, 900, "hiscore_p1", 900, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.score));
    vx::store().useMemory();
    vx::World world;
    game::registerContent(world);
    game::GameParams::SetLevelSet(c.levelSet);
    game::GlobalQV::SetPlayerCount(c.players);
    vx::store().setString("isGameSuccess", "FALSE");
    vx::store().setInt("score", c.score);
    ASSERT_TRUE(world.loadSceneNow(GameOverStandIn::kScene));
    // An unwritten key reads as 500 here, so the case with score 500 holds although nothing is
    // recorded.
    EXPECT_EQ(vx::store().getInt(c.key, 500), c.stored);
    const auto* result = world.findObject("LevelResultText");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->get<vx::Label>()->text().find("HIGH\nSCORE") != std::string::npos, c.shown);
  }
  // The player count is static and outlives the world, so it goes back to one player for later
  // tests in this process.
  game::GlobalQV::SetPlayerCount(1);
}

}  // namespace
