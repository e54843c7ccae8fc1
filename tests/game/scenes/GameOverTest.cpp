/*
 * Plays through the game-over screen of a finished level and checks its texts, stored values,
 * sounds, analytics events and the scene that follows. The fixture writes the level's result to
 * the store, loads the scene and finds its manager; the tests then step frames and act through the
 * manager's methods or queued keys. The store has to be filled before the scene loads, including
 * num_levels where a test sets it. A scene change shows only after a further frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameWorldFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/SoundManager.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/GameOverManager.h"
#include "game/screens/ScreenLayout.h"

namespace {

struct GameOverTest : game_test::GameWorld {
  GameOverTest() : GameWorld(3) {}

  // The stored outcome of the level that ended, then the scene.
  void enter(const char* outcome, int picked, int score = 0, std::vector<int> kills = {0, 0, 0, 0}, int levelSet = 1) {
    game::GameParams::SetLevelSet(store(), levelSet);
    store().setString("isGameSuccess", outcome);
    store().setInt("level picked", picked);
    store().setInt("score", score);
    // The keys count tank types from 1 and the vector from 0: kills {3, 0, 0, 0} puts 3 under "num
    // of bot 1". The vector must hold at least four entries, as the index is not checked.
    for (int k = 0; k < 4; ++k) store().setInt("num of bot " + std::to_string(k + 1), kills[static_cast<size_t>(k)]);
    ASSERT_TRUE(world->loadSceneNow(GameOverManager::kScene));
    manager = world->findComponent<GameOverManager>();
    ASSERT_NE(manager, nullptr);
    world->stepFrames(1);  // the scene starts
  }
  std::string textOf(const vx::Ref<vx::Object>& o) {
    auto* l = game::ScreenLayout::labelOf(o.get());
    // A missing label gives a text that no test expects, so the comparison fails with a readable
    // message instead of following a null pointer.
    return l ? l->text() : "<none>";
  }
  // The limit of 600 frames is 20 seconds at 30 frames a second and keeps a tally that never ends
  // from hanging the test. The return type must stay void, as gtest's ASSERT macros require.
  void untilTallyDone() {
    for (int i = 0; i < 600 && !manager->tallyDone(); ++i) world->stepFrames(1);
    ASSERT_TRUE(manager->tallyDone());
  }
  // Key down and key up each get a frame of their own, so the screen sees the key held for one
  // frame and released before the next press.
  void press(vx::Key key) {
    world->service<vx::Input>().queue(vx::InputEvent::keyDown(key));
    world->stepFrames(1);
    world->service<vx::Input>().queue(vx::InputEvent::keyUp(key));
    world->stepFrames(1);
  }
  SoundManager* sounds() { return world->findComponent<SoundManager>(); }

  // Not owned: enter() finds it in the scene it has just loaded. It is null before the first
  // enter(), and each later one replaces it.
  GameOverManager* manager = nullptr;
};

// Three type-1 kills count 0, 1, 2, 3 (points 0 ... 300), one step per 0.3 s, then type 2.
TEST_F(GameOverTest, TheTallyCountsEachTypeOneStepPerThreeTenthsOfASecond) {
  enter("TRUE", 7, 600, {3, 0, 0, 0});
  std::vector<std::pair<int, std::string>> changes;
  std::string last = textOf(manager->numOfTank_1) + "/" + textOf(manager->point_1);
  // enter() has already stepped frame 1, so counting goes on from 2. A change is noted with its
  // frame number, which gives the distance between steps below.
  for (int frame = 2; frame <= 50; ++frame) {
    world->stepFrames(1);
    const std::string now = textOf(manager->numOfTank_1) + "/" + textOf(manager->point_1);
    if (now != last) changes.emplace_back(frame, now);
    last = now;
  }
  ASSERT_EQ(changes.size(), 3u);  // "0/0" is what the layout shows before the first step
  EXPECT_EQ(changes[0].second, "1/100");
  EXPECT_EQ(changes[1].second, "2/200");
  EXPECT_EQ(changes[2].second, "3/300");
  // 0.3 s is 9 frames at 30 frames a second. Only the distance between steps is checked, not the
  // frame in which the first one comes.
  EXPECT_EQ(changes[1].first - changes[0].first, 9);
  EXPECT_EQ(changes[2].first - changes[1].first, 9);
  EXPECT_LT(manager->playButton->get<vx::RectLayout>()->rect().x, 0);  // out of sight meanwhile
}

TEST_F(GameOverTest, AWonLevelSaysMissionSuccessAndNextStartsTheNextLevel) {
  store().setInt("num_levels", 20);
  // Level 7 of 20 is not the last, so the win offers NEXT. One kill each of types 1 and 2 makes
  // the total of 2 checked below.
  enter("TRUE", 7, 400, {1, 1, 0, 0});
  EXPECT_EQ(textOf(manager->stage), "7");
  EXPECT_EQ(textOf(manager->score), "400");
  EXPECT_FALSE(manager->LevelResultText->activeSelf());
  untilTallyDone();
  EXPECT_EQ(textOf(manager->LevelResultText), "Mission\nSuccess");
  EXPECT_TRUE(manager->LevelResultText->activeSelf());
  EXPECT_EQ(textOf(manager->playButton), "NEXT");
  EXPECT_EQ(textOf(manager->Total), "2");
  EXPECT_EQ(sounds()->lastAudio, "");  // the level-done jingle is an ordinary effect
  EXPECT_EQ(world->service<vx::UiSystem>().selected(), manager->playButton.get());
  EXPECT_EQ(store().getInt("times played", 0), 1);
  // NEXT pressed twice before the scene changes advances once.
  manager->OnPlay();
  manager->OnPlay();
  // The store changes at once, from 7 to 8, while the level scene needs the next frame. A second
  // advance would have left 9 here.
  EXPECT_EQ(store().getInt("level picked", 0), 8);
  world->stepFrames(1);
  EXPECT_EQ(game::MapLoader::m_siLevel, 8);
  EXPECT_EQ(world->currentScene(), game::MapLoader::kFileLevelScene);
}

TEST_F(GameOverTest, ALossWithNoScoreIsGameOverAndReplayStartsTheLevelAgainFromNothing) {
  enter("FALSE", 5, 0);
  EXPECT_EQ(textOf(manager->missionStatus), "MISSION FAILED!");
  EXPECT_EQ(textOf(manager->IPText), "I-PLAYER");
  untilTallyDone();
  EXPECT_EQ(textOf(manager->LevelResultText), "GAME\nOVER");
  EXPECT_EQ(textOf(manager->playButton), "REPLAY");
  EXPECT_EQ(store().getInt("score", -1), 0);
  EXPECT_EQ(sounds()->lastAudio, sounds()->GameOverSound);
  // Without this, the comparison above would also hold if both names were empty.
  EXPECT_FALSE(sounds()->lastAudio.empty());
  // Written after the screen is up, so the 1 read after the key press can only come from REPLAY
  // setting the player level back.
  store().setInt("player level", 3);
  press(vx::Key::Enter);  // the selected REPLAY
  EXPECT_EQ(store().getInt("player level", 0), 1);
  EXPECT_EQ(game::MapLoader::m_siLevel, 5);
}

TEST_F(GameOverTest, BackAfterALossGoesToTheMenu) {
  enter("FALSE", 5, 0);
  // Nothing waits for the tally here: Escape has to work as soon as the scene has started.
  press(vx::Key::Escape);
  EXPECT_EQ(world->currentScene(), "Menu");
}

// The last level of the set: "Game Complete", then the game-complete panel with its looping
// jingle, then the main menu.
TEST_F(GameOverTest, TheLastLevelShowsTheGameCompletePanelThenTheMenu) {
  store().setInt("num_levels", 20);
  enter("TRUE", 20, 300);
  untilTallyDone();
  EXPECT_EQ(textOf(manager->LevelResultText), "Game Complete");
  // After the last level OnPlay() swaps the two panels within the same scene instead of loading a
  // level. The swap shows at once; the sound and the selected button are checked a frame later.
  manager->OnPlay();
  EXPECT_TRUE(manager->GameCompleteObject->activeSelf());
  EXPECT_FALSE(manager->LevelCompleteObject->activeSelf());
  world->stepFrames(1);
  EXPECT_TRUE(sounds()->m_bLoopCompleteSound);
  EXPECT_EQ(sounds()->lastAudio, sounds()->GameCompleteSound);
  EXPECT_EQ(world->service<vx::UiSystem>().selected(), manager->homeButton.get());
  EXPECT_EQ(world->currentScene(), GameOverManager::kScene);
  manager->OnHome();
  world->stepFrames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
}

// A "level picked" past the stored level count reads as the count.
TEST_F(GameOverTest, ALevelPickedPastTheLevelCountReadsAsTheLast) {
  // With 20 levels, 35 reads as 20 and counts as the last level, -4 reads as 0, and 19 stays 19
  // and is not the last.
  const struct {
    int numLevels, picked;
    const char* stage;
    bool last;
  } cases[] = {{20, 35, "20", true}, {20, -4, "0", false}, {20, 19, "19", false}};
  for (const auto& c : cases) {
    SetUp();
    store().setInt("num_levels", c.numLevels);
    enter("TRUE", c.picked, 100);
    EXPECT_EQ(textOf(manager->stage), c.stage) << c.picked;
    EXPECT_EQ(GameOverManager::IsLastLevel(store()), c.last) << c.picked;
  }
}

// The level's score against the set's high score (500 unless stored): strictly more is recorded
// and posted to the leaderboard.
TEST_F(GameOverTest, RecordsANewHighScoreOfTheSetAndPlayerCount) {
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
    // gtest has run SetUp() once before the body; running it again gives the case a fresh start.
    // Otherwise the 501 recorded by the first case would still be under hiscore_p1_1 when the
    // second expects 500.
    SetUp();
    // Has to come before enter(): the scene picks the high-score key by player count and level
    // set, so two players on set 1 use hiscore_p2_1 and one player on set 0 uses hiscore_p1.
    game::GlobalQV::SetPlayerCount(c.players);
    enter("FALSE", 3, c.score, {0, 0, 0, 0}, c.levelSet);
    EXPECT_EQ(store().getInt(c.key, 500), c.stored);
    EXPECT_EQ(textOf(manager->LevelResultText).find("HIGH\nSCORE") != std::string::npos, c.shown);
    // Posted to the leaderboards: the standard post-score event without parameters.
    size_t posts = 0;
    // Adds a bool per event, so posts is the number of post_score events without parameters:
    // exactly one for a new high score, none otherwise.
    for (const auto& e : analytics->events) posts += e.name == "post_score" && e.params.empty();
    EXPECT_EQ(posts, c.shown ? 1u : 0u);
  }
  game::GlobalQV::SetPlayerCount(1);
}

}  // namespace
