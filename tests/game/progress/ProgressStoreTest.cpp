/*
 * Checks the values the game keeps between sessions: high scores, volumes, level unlocks and the
 * picked level, plus the configuration and build date read from assets. Setters write to the
 * in-memory store of a context, and the tests read back through the getters or through raw key
 * names, so that a renamed key shows up. Player count, the reset flag and the cached configuration
 * are static and survive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/store/Store.h"
#include "game/progress/GameGlobalsQV.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "engine/runtime/Context.h"

namespace game {
namespace {

class ProgressStore : public testing::Test {
 protected:
  void SetUp() override {
    GlobalQV::SetPlayerCount(1);
    GlobalQV::m_sbResetHighScore = false;
  }
  void TearDown() override { GameParams::m_sConfig.reset(); }

  // The scores posted to the leaderboards: each post sets the "high_score" user property.
  std::vector<std::string> posts() const {
    std::vector<std::string> scores;
    // The cast is unchecked and holds only while the context's analytics are the recording kind.
    for (const auto& [name, value] : static_cast<vx::sdk::RecordingAnalytics&>(context.analytics()).properties)
      if (name == "high_score") scores.push_back(value);
    return scores;
  }

  // Mutable because posts() is const but calls the non-const analytics().
  mutable vx::Context context;  // an in-memory store and recorded analytics
  // Refers into the context, so it must be declared after it.
  vx::Store& store = context.store();
  // Separate from the context's own assets; it holds just the text a test puts in.
  vx::Assets assets;
};

TEST_F(ProgressStore, FreshInstallDefaults) {
  EXPECT_EQ(GameParams::GetLevelSet(store), 1);
  EXPECT_EQ(GameParams::GetS2(store), "_1");
  EXPECT_EQ(GlobalQV::GetHighScore(store, false), 500);
  EXPECT_EQ(GlobalQV::GetHighScore(store, true), 500);
  EXPECT_EQ(GameParams::GetVolumeOverall(store), 75);
  EXPECT_EQ(GameParams::GetVolumeMusic(store), 75);
  EXPECT_EQ(GameParams::GetVolumeSound(store), 75);
  EXPECT_FALSE(GameParams::GetMute(store));
  // The second argument is the fallback for a store without the key, hence 1 and then 7 from the
  // same store.
  EXPECT_EQ(GameParams::GetLevelMaxUnlock(store, 1), 1);
  EXPECT_EQ(GameParams::GetLevelMaxUnlock(store, 7), 7);
  EXPECT_EQ(GameParams::iLevelSetCount, 2);
  EXPECT_TRUE(GameGlobalsQV::m_sbShowAdverts);
  EXPECT_EQ(GlobalQV::iP1ControllerIndex, -1);
}

TEST_F(ProgressStore, PerSetKeysCarryTheSuffix) {
  struct Case { int set; const char* p1; const char* p2; const char* unlock; };
  // Set 0 uses the bare key names; other sets append an underscore and their number.
  for (const Case& c : {Case{0, "hiscore_p1", "hiscore_p2", "level unlock"},
                        Case{1, "hiscore_p1_1", "hiscore_p2_1", "level unlock_1"},
                        Case{3, "hiscore_p1_3", "hiscore_p2_3", "level unlock_3"}}) {
    // Dropping the keys of the previous set keeps a leftover from satisfying the checks.
    store.useMemory();
    GameParams::SetLevelSet(store, c.set);
    GlobalQV::InitHighScore(store);
    GameParams::SetLevelMaxUnlock(store, 9);
    EXPECT_TRUE(store.hasKey(c.p1)) << c.set;
    EXPECT_TRUE(store.hasKey(c.p2)) << c.set;
    EXPECT_EQ(store.getInt(c.unlock, 0), 9) << c.set;
    // Nothing may be pending here: the setters save by themselves, without a call to save() in the
    // test.
    EXPECT_FALSE(store.hasPendingChanges()) << c.set;
  }
}

TEST_F(ProgressStore, HighScoresAreStrictAndPosted) {
  // 500 is the score a fresh store reports, and equalling it is not beating it. The refused score
  // must neither be posted nor create the key.
  EXPECT_FALSE(GlobalQV::IsHighScore(store, 500));
  EXPECT_FALSE(GlobalQV::SetHighScore(context, 500));
  EXPECT_TRUE(posts().empty());
  EXPECT_FALSE(store.hasKey("hiscore_p1_1"));

  EXPECT_TRUE(GlobalQV::SetHighScore(context, 501));
  EXPECT_EQ(GlobalQV::GetHighScore(store, false), 501);
  EXPECT_EQ(posts(), (std::vector<std::string>{"501"}));
  EXPECT_FALSE(store.hasPendingChanges());

  GlobalQV::SetPlayerCount(2);
  EXPECT_TRUE(GlobalQV::m_sb2p);
  // 501 counts again because the two-player score still stands at 500; the player count chooses
  // which key is compared and written.
  EXPECT_TRUE(GlobalQV::SetHighScore(context, 501));  // two players have their own high score
  EXPECT_EQ(GlobalQV::GetHighScore(store, true), 501);
}

TEST_F(ProgressStore, InitHighScoreResetsOnlyWhenAsked) {
  GlobalQV::InitHighScore(store);
  EXPECT_EQ(store.getInt("hiscore_p1_1", 0), 500);
  store.setInt("hiscore_p1_1", 900);
  store.setInt("hiscore_p2_1", 800);
  // With both keys present and the flag off, a second call must leave the stored scores alone.
  GlobalQV::InitHighScore(store);
  EXPECT_EQ(GlobalQV::GetHighScore(store, false), 900);

  GlobalQV::m_sbResetHighScore = true;
  GlobalQV::InitHighScore(store);
  EXPECT_EQ(GlobalQV::GetHighScore(store, false), 500);
  EXPECT_EQ(GlobalQV::GetHighScore(store, true), 500);
  // The flag is used up by the call that obeys it; if it stayed on, the next call would wipe the
  // 900 stored below.
  EXPECT_FALSE(GlobalQV::m_sbResetHighScore);
  store.setInt("hiscore_p1_1", 900);
  GlobalQV::InitHighScore(store);
  EXPECT_EQ(GlobalQV::GetHighScore(store, false), 900);
}

TEST_F(ProgressStore, SoundSettersSaveWhateverTheyAreTold) {
  // Although the last argument is false, no change may be left pending: the setter saves
  // regardless.
  GameParams::SetVolumeMusic(store, 40, false);
  EXPECT_FALSE(store.hasPendingChanges());
  EXPECT_EQ(GameParams::GetVolumeMusic(store), 40);
  GameParams::SetMute(store, true, false);
  EXPECT_FALSE(store.hasPendingChanges());
  EXPECT_TRUE(GameParams::GetMute(store));
}

TEST_F(ProgressStore, ScoreAndPickedLevel) {
  GlobalQV::SetScore(store, 1200);
  GameParams::SetLevelPicked(store, 7);
  EXPECT_EQ(store.getInt("score", 0), 1200);
  EXPECT_EQ(store.getInt("level picked", 0), 7);
}

TEST_F(ProgressStore, ConfigurationIsReadOnceUnlessItAsksToBeReread) {
  assets.setText("conf1", "level_set1_count=47\n");
  EXPECT_EQ(GameParams::GetConfig(assets).GetInt("level_set1_count", 1), 47);
  assets.setText("conf1", "level_set1_count=12\nreload_config=1\n");
  // The configuration in memory decides about rereading, and the one read first has no
  // reload_config. The flag in the new text is not seen, so 47 stays.
  GameParams::RestartConfig(assets);
  EXPECT_EQ(GameParams::GetConfig(assets).GetInt("level_set1_count", 1), 47);  // still the first read

  // Dropping the cached object forces a read. From then on the loaded configuration holds
  // reload_config=1, so the next RestartConfig does pick up 13.
  GameParams::m_sConfig.reset();
  EXPECT_EQ(GameParams::GetConfig(assets).GetInt("level_set1_count", 1), 12);
  assets.setText("conf1", "level_set1_count=13\nreload_config=1\n");
  GameParams::RestartConfig(assets);
  EXPECT_EQ(GameParams::GetConfig(assets).GetInt("level_set1_count", 1), 13);
}

TEST_F(ProgressStore, BuildDateIsTheFirstLineOfItsAsset) {
  // The asset opens with an empty line, which is skipped, and the carriage return does not end up
  // in the result.
  assets.setText("BuildDate", "\r\n2026-05-01 10:00 UTC\nsecond\n");
  EXPECT_EQ(GlobalQV::GetBuildDateTime(assets), "2026-05-01 10:00 UTC");
  assets.setText("BuildDate", "");
  EXPECT_EQ(GlobalQV::GetBuildDateTime(assets), "");
}

}  // namespace
}  // namespace game
