#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/Game.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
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

}  // namespace
