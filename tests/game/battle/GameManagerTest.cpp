/*
 * Drives the battle's game manager through levels loaded by the shared fixture: sending enemies,
 * counting kills, sharing lives, offering a continue, and writing a win or loss to the store. A
 * test loads a level, sets counters on gm by hand to reach the situation it needs, then calls gm's
 * methods or steps frames, and reads back gm, the store, the analytics events and the current
 * scene. Time runs at 30 frames a second, so frame counts stand for delays. Tests that loop over
 * cases call SetUp and TearDown themselves on top of the framework's own calls, so the fixture has
 * to bear both being run again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattlePhysics.h"
#include "game/battle/BotShowNew.h"
#include "game/battle/Facing.h"
#include "game/battle/LiveManager.h"
#include "game/battle/MainHouse.h"
#include "game/input/Controller.h"
#include "game/levels/MapLayout.h"
#include "game/screens/InGameMenu.h"
#include "engine/ui/RectLayout.h"
#include "tests/engine/store/TestSupport.h"
#include "tests/game/battle/BattleLevelFixture.h"

namespace {

using battle_test::BattleLevel;
using battle_test::kFramesToAppear;
using game::MapLoader;

// Leaves out bots already marked destroyed. The order is that of the search, and the sequence test
// below compares it with the order in which the tanks were sent.
std::vector<int> botTypes(vx::World& world) {
  std::vector<int> types;
  for (auto* bot : world.findComponents<Bot>(true))
    if (!bot->object().isDestroyed()) types.push_back(bot->botType);
  return types;
}

// Gives "" both when there is no LiveManager and when it has no label, so a comparison with a
// number fails instead of crashing.
std::string shownLives(vx::World& world) {
  auto* lives = world.findComponent<LiveManager>();
  return lives && lives->text ? lives->text->text() : "";
}

using GameManagerTest = BattleLevel;

// --- enemy generation ---

TEST_F(GameManagerTest, LevelSet0DrawsOnlyTypesWithQuotaAndStopsAtTheLevelsTotal) {
  load();
  // Only type 1 has a quota, and the total of 2 lies below the maximum of 4, so what ends the
  // spawning here is the total and not the room on the map.
  gm->numOfBot_1 = 2;
  gm->numOfBot_2 = gm->numOfBot_3 = gm->numOfBot_4 = 0;
  gm->totalBotsInMap = 2;
  gm->botsThisLevel = 0;
  gm->maximumOfBotInMap = 4;
  int idleTicks = 0;
  for (int tick = 0; tick < 200; ++tick) {
    // Only ticks before the second enemy are counted as idle. Once the total is reached, each tick
    // sends nothing, and counting those would make the last check pass for the wrong reason.
    const int before = gm->botsThisLevel;
    gm->GenTankBot();
    if (gm->botsThisLevel == before && before < 2) ++idleTicks;
  }
  EXPECT_EQ(botTypes(*world), (std::vector<int>{1, 1}));
  EXPECT_EQ(gm->numOfBot_1, 0);
  EXPECT_EQ(gm->numOfBotInMap, 2);  // below the maximum, yet no more come
  EXPECT_GT(idleTicks, 0);          // draws of 5 ... 8 send nothing
}

TEST_F(GameManagerTest, NoMoreThanTheMaximumOnTheMapUntilOneDies) {
  load();
  // Quotas of 10 each and a total of 40 are far out of reach, which leaves the maximum of 3 as the
  // only limit that can act.
  gm->numOfBot_1 = gm->numOfBot_2 = gm->numOfBot_3 = gm->numOfBot_4 = 10;
  gm->totalBotsInMap = 40;
  gm->maximumOfBotInMap = 3;
  for (int tick = 0; tick < 100; ++tick) gm->GenTankBot();
  EXPECT_EQ(botTypes(*world).size(), 3u);
  // The new enemies get a frame to start before one of them is killed.
  steps(1);
  world->findComponents<Bot>()[0]->Die(true);
  EXPECT_EQ(gm->numOfBotInMap, 2);
  for (int tick = 0; tick < 100; ++tick) gm->GenTankBot();
  EXPECT_EQ(gm->numOfBotInMap, 3);
  // botsThisLevel counts enemies sent, not those alive: three at first and one replacement make 4,
  // while numOfBotInMap went 3, 2, 3.
  EXPECT_EQ(gm->botsThisLevel, 4);
}

TEST_F(GameManagerTest, LevelSet1FollowsTheTankSequence) {
  // One tank sequence and what it must give. powerAfterTick needs an entry for each tick.
  // readPosition counts characters read, not tanks: "S~Hs" sends three tanks (S is type 1, H type
  // 4, s type 2) but ends at 4, because "~" takes a place and only sets the power flag.
  struct Case {
    std::string seq;
    int ticks;
    std::vector<int> types;
    std::vector<bool> powerAfterTick;
    int readPosition;
  };
  const Case cases[] = {
      {"S~Hs", 4, {1, 4, 2}, {false, true, false, false}, 4},  // used up after three tanks
      {"S~", 2, {1}, {false, true}, 2},                        // a "~" at the end sends nothing
      {"SxS", 3, {1, 1}, {false, false, false}, 3},            // unknown characters are used up
  };
  for (const auto& c : cases) {
    SetUp();
    load(1, 1, 1);
    // Set after load, which brings the level's own sequence. The read position has to go back to 0
    // with it, or reading would go on from wherever the load left it.
    MapLoader::m_sstrTankSeq = c.seq;
    MapLoader::m_siTanksSpawned = 0;
    gm->maximumOfBotInMap = 4;
    for (int tick = 0; tick < c.ticks; ++tick) {
      gm->GenTankBot();
      EXPECT_EQ(MapLoader::m_sbPowerTank, c.powerAfterTick[static_cast<size_t>(tick)]) << c.seq << " tick " << tick;
    }
    EXPECT_EQ(botTypes(*world), c.types) << c.seq;
    EXPECT_EQ(MapLoader::m_siTanksSpawned, c.readPosition) << c.seq;
    TearDown();
  }
}

TEST_F(GameManagerTest, TheLevelTotalIsTheWholeSequenceThoughTheFirstEnemyCameInAtOnce) {
  load(1, 1, 1);
  // An enemy has been sent before any call from the test. A total taken from what was left after
  // that would fall short of the whole sequence.
  EXPECT_GT(gm->botsThisLevel, 0);
  EXPECT_GT(gm->totalBotsInMap, 0);
  EXPECT_EQ(gm->totalBots, gm->totalBotsInMap);
}

TEST_F(GameManagerTest, LevelSetsFromTwoOnSendNoEnemies) {
  load();
  gm->numOfBot_1 = 5;
  gm->totalBotsInMap = 5;
  gm->maximumOfBotInMap = 4;
  // The level set changes in the store after the level has loaded, so the spawner has to look at
  // it when it runs. The quota and total of 5 would otherwise let enemies through.
  store().setInt("level_set_current", 2);
  for (int tick = 0; tick < 50; ++tick) gm->GenTankBot();
  EXPECT_TRUE(botTypes(*world).empty());
}

// --- kills, lives and the continue offer ---

TEST_F(GameManagerTest, AKillIsCountedOncePerEnemyAndHidesAnIcon) {
  load();
  const size_t icons = gm->botShow->bots.size();
  // The checks below reach back to index icons - 3, and the index is unsigned, so fewer than three
  // icons would wrap round to a huge number.
  ASSERT_GT(icons, 2u);
  // The argument tells enemies apart: 5 reported twice is one kill, 6 is the second. Icons vanish
  // from the end of the list, so two kills hide the last two and leave the third from the end.
  gm->botKilled(5);
  gm->botKilled(5);
  EXPECT_EQ(gm->botsKilled, 1);
  gm->botKilled(6);
  EXPECT_EQ(gm->botsKilled, 2);
  EXPECT_EQ(gm->botShow->bots[icons - 1]->localScale().x, 0);
  EXPECT_EQ(gm->botShow->bots[icons - 2]->localScale().x, 0);
  EXPECT_NE(gm->botShow->bots[icons - 3]->localScale().x, 0);
}

TEST_F(GameManagerTest, TheBombCountsTowardTheEndButScoresNothing) {
  load();
  // Five enemies in a row at x = -2, -1, 0, 1 and 2, given a frame to start before the bomb.
  for (int i = 0; i < 5; ++i) addBot({-2.0f + static_cast<float>(i), 1.0f});
  steps(1);
  const int killedBefore = gm->botsKilled;
  const int scoreBefore = gm->playerPoint;
  gm->DestroyAllBot();
  EXPECT_EQ(gm->botsKilled, killedBefore + 5);
  EXPECT_EQ(gm->playerPoint, scoreBefore);
  // The count by type stays untouched too. These counts go to the store at the end of a level, so
  // bombed enemies do not appear there.
  EXPECT_EQ(gm->numOfBot_1_killed, 0);
  EXPECT_EQ(gm->numOfBotInMap, 0);
}

TEST_F(GameManagerTest, TheBombCountsEnemiesMadeThisVeryFrame) {
  load();
  steps(1);
  const int killedBefore = gm->botsKilled;
  // Unlike the test above, no frame passes between making the enemies and the bomb, so counting
  // must not depend on anything their start sets up.
  addBot({-1.0f, 1.0f});
  addBot({1.0f, 1.0f});  // neither has had its start yet
  gm->DestroyAllBot();
  EXPECT_EQ(gm->botsKilled, killedBefore + 2);
  EXPECT_EQ(gm->numOfBotInMap, 0);
}

TEST_F(GameManagerTest, TwoPlayersShareTheLastLife) {
  load(2);
  waitForPlayers();
  // The first hit takes the tank off the field but leaves playerLive at 1 for the one still
  // driving, while the label already shows 0. Field and label differ here, so one cannot be
  // checked through the other.
  gm->playerLive = 1;
  gm->player->GetShooted();
  EXPECT_EQ(gm->playerLive, 1);  // the other tank plays on with it
  EXPECT_EQ(shownLives(*world), "0");
  EXPECT_FALSE(gm->bCheckContinue);
  EXPECT_TRUE(gm->player2->enabled());
  EXPECT_FALSE(gm->BothPlayersDead());

  gm->player2->GetShooted();
  EXPECT_EQ(gm->playerLive, 0);
  EXPECT_TRUE(gm->BothPlayersDead());
  EXPECT_TRUE(gm->bCheckContinue);
}

TEST_F(GameManagerTest, ATankWaitingToRespawnKeepsTheLastLifeForItself) {
  load(2);
  waitForPlayers();
  // From 2 lives, the first hit takes one and starts the wait to come back. The second hit finds
  // that wait still running and leaves the last life alone, so playerLive stays at 1 and only
  // player 2 is out for good.
  gm->playerLive = 2;
  gm->player->GetShooted();  // a life left: back in 1.5 s
  steps(10);
  gm->player2->GetShooted();  // the last life: player 1 is still to come back with it
  EXPECT_EQ(gm->playerLive, 1);
  EXPECT_FALSE(gm->bCheckContinue);
  EXPECT_FALSE(gm->isGameOver);
  steps(kFramesToAppear);
  EXPECT_TRUE(gm->player->enabled());
  EXPECT_FALSE(gm->player2->enabled());
}

TEST_F(GameManagerTest, LosingTheLastLifeOffersOneContinue) {
  load();
  waitForPlayers();
  gm->playerLive = 1;
  gm->player->GetShooted();
  EXPECT_TRUE(gm->bCheckContinue);
  // The offer stops the clock. The tank's return and the enemies hang on game time, so the 200
  // frames below must change nothing.
  EXPECT_EQ(world->time().timeScale, 0);
  ASSERT_TRUE(gm->GameOverContinueGo);
  EXPECT_TRUE(gm->GameOverContinueGo->activeSelf());
  ASSERT_NE(InGameMenu::instance, nullptr);
  EXPECT_TRUE(InGameMenu::instance->GetShowMenu());
  EXPECT_FALSE(gm->isGameOver);

  steps(200);  // nothing moves while the offer stands
  EXPECT_FALSE(gm->player->enabled());

  // Accepting grants exactly one life, starts the clock again and hides the panel. The tank is not
  // back at once: it needs the usual frames to appear.
  gm->DoContinue();
  EXPECT_EQ(gm->playerLive, 1);
  EXPECT_EQ(shownLives(*world), "1");
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_FALSE(gm->GameOverContinueGo->activeSelf());
  EXPECT_TRUE(game::GlobalQV::m_sbContinuedGame);
  steps(kFramesToAppear);
  EXPECT_TRUE(gm->player->enabled());
}

TEST_F(GameManagerTest, APausedGameResumesWithATapOnThePauseMenusResumeButton) {
  load();
  waitForPlayers();
  Controller::instance->OnPauseImplementation();
  ASSERT_EQ(world->time().timeScale, 0);
  // Frames still run while the clock stands at 0, which gives the menu its chance to open and take
  // taps.
  steps(2);
  auto& ui = world->service<vx::UiSystem>();
  const vx::Vec2 centre = ui.screenSize() * 0.5f;
  steps(5);
  ui.pointerDown(1, centre);  // the panel itself is no button
  ui.pointerUp(1, centre);
  EXPECT_EQ(world->time().timeScale, 0);
  ASSERT_TRUE(InGameMenu::instance->ResumeButton);
  // The button's place is read from its laid-out rectangle, so moving it in the menu does not
  // break the test.
  const vx::Vec2 resume = InGameMenu::instance->ResumeButton->get<vx::RectLayout>()->rect().center();
  ui.pointerDown(1, resume);
  ui.pointerUp(1, resume);
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_FALSE(InGameMenu::instance->GetShowMenu());
  EXPECT_FALSE(Controller::instance->isGamePause);
}

// The continue panel opens on its pay button: with too few coins Enter does nothing; the end
// game button, one step to the left and down, loses the level.
TEST_F(GameManagerTest, TheContinueOfferCanBeAnsweredWithKeys) {
  load();
  waitForPlayers();
  gm->playerLive = 1;
  gm->player->GetShooted();
  ASSERT_TRUE(gm->bCheckContinue);
  steps(2);
  auto& input = world->service<vx::Input>();
  input.queue(vx::InputEvent::keyDown(vx::Key::Enter));
  steps(1);
  EXPECT_FALSE(gm->isGameOver);
  EXPECT_TRUE(gm->bCheckContinue);
  // Enter is released before the next key goes down, so that the Enter further on is a new press
  // and not one still held.
  input.queue(vx::InputEvent::keyUp(vx::Key::Enter));
  input.queue(vx::InputEvent::keyDown(vx::Key::Down));
  steps(1);
  input.queue(vx::InputEvent::keyUp(vx::Key::Down));
  steps(1);
  auto* selected = world->service<vx::UiSystem>().selected();
  ASSERT_NE(selected, nullptr);
  // Down alone may already land on the end game button, and then Left is skipped. The assertion
  // after this block checks the selection either way, before Enter is pressed on it.
  if (selected->name() != "EndGameButton") {
    input.queue(vx::InputEvent::keyDown(vx::Key::Left));
    steps(1);
    input.queue(vx::InputEvent::keyUp(vx::Key::Left));
    steps(1);
  }
  ASSERT_EQ(world->service<vx::UiSystem>().selected()->name(), "EndGameButton");
  input.queue(vx::InputEvent::keyDown(vx::Key::Enter));
  steps(1);
  EXPECT_TRUE(gm->isGameOver);
  EXPECT_FALSE(gm->isMissionSuccess);
}

TEST_F(GameManagerTest, TheBaseFallingWithLivesLeftLosesAtOnce) {
  load();
  waitForPlayers();
  // Unlike the loss of the last life, the fall of the base makes no offer: the game is over in the
  // same call and the clock keeps running, which the change of scene needs.
  gm->mainHouse->Explore();
  EXPECT_TRUE(gm->isGameOver);
  EXPECT_FALSE(gm->isMissionSuccess);
  EXPECT_FALSE(gm->bCheckContinue);
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_EQ(store().getString("isGameSuccess"), "FALSE");
  const auto* over = analytics->last("gameover");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->params[0].value, (std::variant<std::string, int64_t>(std::string("set-0 lev1"))));
  EXPECT_EQ(over->params[1].value, (std::variant<std::string, int64_t>(int64_t{1})));
  // 4.1 s are 123 frames, so the map is still shown after 122 and the game-over scene after 124.
  steps(122);
  EXPECT_EQ(world->currentScene(), "Map 1");
  steps(2);
  EXPECT_EQ(world->currentScene(), "GameOver");  // 4.1 s later
}

// --- the end of the level ---

TEST_F(GameManagerTest, WinningWritesTheOutcomeAndUnlocksTheNextLevel) {
  // The level unlocked by a win is the one after the level picked, unless the store already holds
  // a higher one: picking 7 turns 5 into 8 but leaves 9 as it is.
  struct Case {
    int storedUnlock, picked, unlockAfter;
  };
  for (const Case c : {Case{5, 7, 8}, Case{9, 7, 9}}) {
    SetUp();
    load();
    waitForPlayers();
    auto& stored = store();
    // Written after load, so the win has to take the picked level from the store and not from the
    // map being played.
    stored.setInt("level picked", c.picked);
    stored.setInt("level unlock", c.storedUnlock);
    gm->numOfBot_2_killed = 2;
    gm->playerPoint = 1234;
    // Bringing the kills up to the total by hand and asking for the check stands for the last
    // enemy's fall.
    gm->botsKilled = gm->totalBotsInMap;
    gm->checkGameOver(nullptr);

    EXPECT_TRUE(gm->isMissionSuccess);
    EXPECT_EQ(stored.getString("isGameSuccess"), "TRUE");
    EXPECT_EQ(stored.getInt("player_alive", -1), 1);
    EXPECT_EQ(stored.getInt("player_lives", -1), gm->playerLive);
    EXPECT_EQ(stored.getInt("level unlock", -1), c.unlockAfter);
    EXPECT_EQ(stored.getInt("num of bot 2", -1), 2);
    EXPECT_EQ(stored.getInt("score", -1), 1234);
    EXPECT_EQ(stored.getInt("player level", -1), 1);
    const auto* levelEnd = analytics->last("level_end");
    ASSERT_NE(levelEnd, nullptr);
    // Stages are numbered from 1 and picked levels from 0, so level 7 is reported as "stage_8".
    EXPECT_EQ(levelEnd->params[1].value, (std::variant<std::string, int64_t>("stage_" + std::to_string(c.picked + 1))));
    TearDown();
  }
}

// A crash in the seconds before the game-over screen must not leave a win with the old score.
TEST_F(GameManagerTest, TheOutcomeReachesTheStoreFileInOneSaveAtOnce) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    SetUp();
    vx::test::TempDir dir;
    // The file is opened before the level loads, so that everything the game writes afterwards
    // goes to it.
    ASSERT_TRUE(store().openFile(dir / "store.sqlite"));
    load();
    waitForPlayers();
    store().setInt("level picked", 7);
    store().setInt("score", 100);
    // This save puts the old score of 100 on disk and leaves nothing pending. Whatever differs
    // later must come from the outcome's own save.
    ASSERT_TRUE(store().save());
    gm->numOfBot_3_killed = 2;
    gm->playerPoint = 1234;
    if (win) {
      gm->botsKilled = gm->totalBotsInMap;
      gm->checkGameOver(nullptr);
    } else {
      gm->mainHouse->Explore();
    }
    ASSERT_TRUE(gm->isGameOver);
    EXPECT_FALSE(store().hasPendingChanges());
    // A second store opened on the same file sees only what was saved, not values the first one
    // merely holds in memory.
    vx::Store file;
    ASSERT_TRUE(file.openFile(dir / "store.sqlite"));
    EXPECT_EQ(file.getString("isGameSuccess"), win ? "TRUE" : "FALSE");
    EXPECT_EQ(file.getInt("score", -1), 1234);
    EXPECT_EQ(file.getInt("num of bot 3", -1), 2);
    // A win at picked level 7 unlocks 8. A loss leaves the key unwritten, so the default of -1
    // comes back.
    EXPECT_EQ(file.getInt("level unlock", -1), win ? 8 : -1);
    TearDown();
  }
}

TEST_F(GameManagerTest, ATankWaitingToRespawnWhenTheLevelIsWonStartsTheNextLevel) {
  // "player_alive" adds 1 for player 1 and 2 for player 2, so 3 means both. A tank waiting to come
  // back must be counted in, whichever of the two it is.
  struct Case {
    int players;
    int hit;    // the player hit just before the last enemy falls
    int alive;  // "player_alive" stored by the win
  };
  for (const Case c : {Case{1, 1, 1}, Case{2, 1, 3}, Case{2, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << c.players << " players, player " << c.hit << " hit");
    SetUp();
    load(c.players, 1, 1);
    waitForPlayers();
    Bot* last = addBot({2.5f, 2.5f});
    steps(2);
    // One kill short of the total, so the next enemy to fall wins the level.
    gm->botsKilled = gm->totalBotsInMap - 1;
    Player* hit = c.hit == 1 ? gm->player.get() : gm->player2.get();
    hit->GetShooted();  // lives are left: back in 1.5 s
    steps(10);
    ASSERT_TRUE(hit->isRespawning());
    last->GetShooted();  // the last enemy falls during the wait
    ASSERT_TRUE(gm->isMissionSuccess);
    EXPECT_EQ(store().getInt("player_alive", -1), c.alive);
    steps(130);
    ASSERT_EQ(world->currentScene(), "GameOver");

    // There is no SetUp before this second load, so the next level starts from what the win left
    // in the store.
    load(c.players, 2, 1);
    waitForPlayers();
    EXPECT_TRUE(gm->player->enabled());
    if (c.players == 2) {
      EXPECT_TRUE(gm->player2->enabled());
    }
    TearDown();
  }
}

TEST_F(GameManagerTest, ABaseLostInTheSecondsAfterAWinTurnsItIntoALoss) {
  load();
  waitForPlayers();
  gm->botsKilled = gm->totalBotsInMap;
  gm->checkGameOver(nullptr);
  // 60 frames are 2 s, well inside the 4.1 s between the win and the change of scene.
  steps(60);
  gm->mainHouse->Explore();
  EXPECT_EQ(store().getString("isGameSuccess"), "FALSE");
  EXPECT_EQ(store().getInt("player_lives", -1), 3);  // ready for a fresh game
  // Since the win 130 frames have passed, more than its 123. The 70 since the base fell would be
  // too few for a wait of their own, so the loss must not start the wait again.
  steps(70);
  EXPECT_EQ(world->currentScene(), "GameOver");
}

TEST_F(GameManagerTest, ATankBesideItsBasesWallShootsAwayABrickNotTheBase) {
  // Player 1 left of the wall's left column, facing it, from flush to a cell away.
  const vx::Vec2 base = game::MapLayout::kMainHouse;
  // The left column's centre lies 1.5 tiles from the base's centre, and half a tile more reaches
  // its outer face.
  const float wallFace = base.x - 1.5f * game::MapLayout::kTileSize - game::MapLayout::kTileSize / 2;
  for (int step = 0; step <= 8; ++step) {
    const float gap = 0.03f * static_cast<float>(step);
    SCOPED_TRACE(testing::Message() << "gap " << gap);
    SetUp();
    load(1, 1, 1);
    waitForPlayers();
    const int bricks = static_cast<int>(world->findAllWithTag("Brick").size());
    Player* p = gm->player.get();
    // The tank's centre is half a tank further out than its nose, so the distance from nose to
    // wall is exactly the gap, from 0 to 0.24.
    battle_physics::teleport(p->object(), {wallFace - gap - game::MapLayout::kTankSize / 2, base.y});
    p->direction = "RIGHT";
    p->object().setRotation(facing::rotationOf("RIGHT"));
    steps(1);
    p->fire();
    steps(30);
    EXPECT_FALSE(gm->mainHouse->isExplore) << "the base fell through its wall";
    EXPECT_FALSE(gm->isGameOver);
    // The base's centre is level with the seam between two bricks, so one shell fired along it
    // meets both.
    EXPECT_EQ(static_cast<int>(world->findAllWithTag("Brick").size()), bricks - 2);  // the two the shell met
    TearDown();
  }
}

TEST_F(GameManagerTest, RestartGamePreparesTheStoreForTheNextGame) {
  struct Case {
    int players;
    int alive, lives;
  };
  // Two players begin with both alive and 4 lives, one player with 3.
  for (const Case c : {Case{2, 3, 4}, Case{1, 1, 3}}) {
    game::GlobalQV::SetPlayerCount(c.players);
    game::GlobalQV::m_sbContinuedGame = true;
    // A leftover of 9 lives shows whether the restart really overwrites the value.
    store().setInt("player_lives", 9);
    GameManager::RestartGame(store());
    EXPECT_EQ(store().getInt("player_alive", -1), c.alive);
    EXPECT_EQ(store().getInt("player_lives", -1), c.lives);
    EXPECT_TRUE(game::GlobalQV::m_sbContinuedGamePrev);
    EXPECT_FALSE(game::GlobalQV::m_sbContinuedGame);
  }
}

// --- the level start ---

TEST_F(GameManagerTest, PlayerTwoComesInMirroredAcrossTheMiddleInLevelSet0) {
  // The spawn point is moved through the hook given to load, so the level start works from it. The
  // mirror line lies at x = -0.2 and not at 0: 2 goes to -2.4, and the height stays.
  load(2, 1, 0, [this] { world->findComponent<game::MapGame>()->playerSpawnPoint->setPosition(vx::Vec2{2, -3}); });
  EXPECT_FLOAT_EQ(gm->player->reSpawnPoint_x, 2);
  EXPECT_FLOAT_EQ(gm->player->reSpawnPoint_y, -3);
  EXPECT_FLOAT_EQ(gm->player2->reSpawnPoint_x, -2.4f);
  EXPECT_FLOAT_EQ(gm->player2->reSpawnPoint_y, -3);
}

TEST_F(GameManagerTest, OnlyTheTanksAliveAtTheLastLevelTakeTheField) {
  // 2 stands for player 2 alone. These values must be in the store before load, since the level
  // start reads them.
  store().setInt("player_alive", 2);
  store().setInt("player_lives", 2);
  store().setInt("score", 700);
  load(2);
  waitForPlayers();
  EXPECT_FALSE(gm->player->enabled());
  EXPECT_TRUE(gm->player2->enabled());
  EXPECT_EQ(gm->playerLive, 2);
  EXPECT_EQ(gm->playerPoint, 700);
  const auto* start = analytics->last("level_start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->params[0].value, (std::variant<std::string, int64_t>(std::string("stage_1"))));
}

}  // namespace
