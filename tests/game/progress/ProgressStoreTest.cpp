#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/store/Store.h"
#include "game/progress/GameGlobalsQV.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/LeaderboardHook.h"

namespace game {
namespace {

class ProgressStore : public testing::Test {
 protected:
  void SetUp() override {
    vx::store().useMemory();
    LeaderboardHook::clearPosts();
    GlobalQV::SetPlayerCount(1);
    GlobalQV::m_sbResetHighScore = false;
  }
  void TearDown() override {
    vx::store().useMemory();
    vx::assets().clearOverrides();
    GameParams::m_sConfig.reset();
  }
};

TEST_F(ProgressStore, FreshInstallDefaults) {
  EXPECT_EQ(GameParams::GetLevelSet(), 1);
  EXPECT_EQ(GameParams::GetS2(), "_1");
  EXPECT_EQ(GlobalQV::GetHighScore(false), 500);
  EXPECT_EQ(GlobalQV::GetHighScore(true), 500);
  EXPECT_EQ(GameParams::GetVolumeOverall(), 75);
  EXPECT_EQ(GameParams::GetVolumeMusic(), 75);
  EXPECT_EQ(GameParams::GetVolumeSound(), 75);
  EXPECT_FALSE(GameParams::GetMute());
  EXPECT_EQ(GameParams::GetLevelMaxUnlock(1), 1);
  EXPECT_EQ(GameParams::GetLevelMaxUnlock(7), 7);
  EXPECT_EQ(GameParams::iLevelSetCount, 2);
  EXPECT_TRUE(GameGlobalsQV::m_sbShowAdverts);
  EXPECT_EQ(GlobalQV::iP1ControllerIndex, -1);
}

TEST_F(ProgressStore, PerSetKeysCarryTheSuffix) {
  struct Case { int set; const char* p1; const char* p2; const char* unlock; };
  for (const Case& c : {Case{0, "hiscore_p1", "hiscore_p2", "level unlock"},
                        Case{1, "hiscore_p1_1", "hiscore_p2_1", "level unlock_1"},
                        Case{3, "hiscore_p1_3", "hiscore_p2_3", "level unlock_3"}}) {
    vx::store().useMemory();
    GameParams::SetLevelSet(c.set);
    GlobalQV::InitHighScore();
    GameParams::SetLevelMaxUnlock(9);
    EXPECT_TRUE(vx::store().hasKey(c.p1)) << c.set;
    EXPECT_TRUE(vx::store().hasKey(c.p2)) << c.set;
    EXPECT_EQ(vx::store().getInt(c.unlock, 0), 9) << c.set;
    EXPECT_FALSE(vx::store().hasPendingChanges()) << c.set;
  }
}

TEST_F(ProgressStore, HighScoresAreStrictAndPosted) {
  EXPECT_FALSE(GlobalQV::IsHighScore(500));
  EXPECT_FALSE(GlobalQV::SetHighScore(500));
  EXPECT_TRUE(LeaderboardHook::posts().empty());
  EXPECT_FALSE(vx::store().hasKey("hiscore_p1_1"));

  EXPECT_TRUE(GlobalQV::SetHighScore(501));
  EXPECT_EQ(GlobalQV::GetHighScore(false), 501);
  EXPECT_EQ(LeaderboardHook::posts(), (std::vector<LeaderboardHook::Post>{{501, false}}));
  EXPECT_FALSE(vx::store().hasPendingChanges());

  GlobalQV::SetPlayerCount(2);
  EXPECT_TRUE(GlobalQV::m_sb2p);
  EXPECT_TRUE(GlobalQV::SetHighScore(501));  // two players have their own high score
  EXPECT_EQ(GlobalQV::GetHighScore(true), 501);
}

TEST_F(ProgressStore, InitHighScoreResetsOnlyWhenAsked) {
  GlobalQV::InitHighScore();
  EXPECT_EQ(vx::store().getInt("hiscore_p1_1", 0), 500);
  vx::store().setInt("hiscore_p1_1", 900);
  vx::store().setInt("hiscore_p2_1", 800);
  GlobalQV::InitHighScore();
  EXPECT_EQ(GlobalQV::GetHighScore(false), 900);

  GlobalQV::m_sbResetHighScore = true;
  GlobalQV::InitHighScore();
  EXPECT_EQ(GlobalQV::GetHighScore(false), 500);
  EXPECT_EQ(GlobalQV::GetHighScore(true), 500);
  EXPECT_FALSE(GlobalQV::m_sbResetHighScore);
  vx::store().setInt("hiscore_p1_1", 900);
  GlobalQV::InitHighScore();
  EXPECT_EQ(GlobalQV::GetHighScore(false), 900);
}

TEST_F(ProgressStore, SoundSettersSaveWhateverTheyAreTold) {
  GameParams::SetVolumeMusic(40, false);
  EXPECT_FALSE(vx::store().hasPendingChanges());
  EXPECT_EQ(GameParams::GetVolumeMusic(), 40);
  GameParams::SetMute(true, false);
  EXPECT_FALSE(vx::store().hasPendingChanges());
  EXPECT_TRUE(GameParams::GetMute());
}

TEST_F(ProgressStore, ScoreAndPickedLevel) {
  GlobalQV::SetScore(1200);
  GameParams::SetLevelPicked(7);
  EXPECT_EQ(vx::store().getInt("score", 0), 1200);
  EXPECT_EQ(vx::store().getInt("level picked", 0), 7);
}

TEST_F(ProgressStore, ConfigurationIsReadOnceUnlessItAsksToBeReread) {
  vx::assets().setText("conf1", "level_set1_count=47\n");
  EXPECT_EQ(GameParams::GetConfig().GetInt("level_set1_count", 1), 47);
  vx::assets().setText("conf1", "level_set1_count=12\nreload_config=1\n");
  GameParams::RestartConfig();
  EXPECT_EQ(GameParams::GetConfig().GetInt("level_set1_count", 1), 47);  // still the first read

  GameParams::m_sConfig.reset();
  EXPECT_EQ(GameParams::GetConfig().GetInt("level_set1_count", 1), 12);
  vx::assets().setText("conf1", "level_set1_count=13\nreload_config=1\n");
  GameParams::RestartConfig();
  EXPECT_EQ(GameParams::GetConfig().GetInt("level_set1_count", 1), 13);
}

TEST_F(ProgressStore, BuildDateIsTheFirstLineOfItsAsset) {
  vx::assets().setText("BuildDate", "\r\n2026-05-01 10:00 UTC\nsecond\n");
  EXPECT_EQ(GlobalQV::GetBuildDateTime(), "2026-05-01 10:00 UTC");
  vx::assets().setText("BuildDate", "");
  EXPECT_EQ(GlobalQV::GetBuildDateTime(), "");
}

}  // namespace
}  // namespace game
