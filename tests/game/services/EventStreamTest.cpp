/*
 * Plays one whole game through the real screens while a file-backed analytics sink records it,
 * then compares the file with a fixed list. The test hands the sink to the context before the
 * first scene, so nothing is logged elsewhere, and drives the game by keys, clicks and a few
 * direct calls on the battle objects. Each JSON line is then turned into a short readable string
 * by linesOf, and the player's id is masked. Because the whole lists are compared, a missing,
 * additional or reordered entry fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/SystemInfo.h"
#include "engine/ui/Button.h"
#include "game/battle/GameManager.h"
#include "game/battle/MainHouse.h"
#include "game/battle/Player.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/GameOverManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/ServiceScreens.h"
#include "tests/engine/store/TestSupport.h"
#include "tests/game/screens/MenuFixture.h"

namespace {

// The file's lines, each as "event name {param=value, ...}" (parameters by name) or "property
// name=value", with "(user)" once the line names the signed-in player.
std::vector<std::string> linesOf(const std::filesystem::path& file, const std::string& user) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) {
    // Each line of the file is a JSON document of its own; one that does not parse throws and so
    // fails the test.
    const auto j = nlohmann::json::parse(text);
    std::string line = j.contains("event") ? "event " + j["event"].get<std::string>() : "property ";
    if (j.contains("event") && !j["params"].empty()) {
      line += " {";
      bool first = true;
      // The JSON library keeps object keys sorted, so the parameters come out by name whatever
      // order they were logged in.
      for (const auto& [name, value] : j["params"].items()) {
        // Strings are taken without their quotes and other values as JSON text, which gives
        // level=1 and character=player1.
        line += (first ? "" : ", ") + name + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
        first = false;
      }
      line += "}";
    }
    if (j.contains("user_property")) line += j["user_property"].get<std::string>() + "=" + j["value"].get<std::string>();
    // A null user, as on lines logged before the sign-in, adds nothing; an id other than the
    // expected one is marked so that the comparison shows it.
    if (!j["user"].is_null()) line += j["user"] == user ? " (user)" : " (another user)";
    lines.push_back(line);
  }
  return lines;
}

struct EventStream : game_test::MenuWorld {
  // The continue flags are static, and this game sets them by paying; left set, they would send a
  // later test's score to a board for continued games.
  void TearDown() override {
    game::GlobalQV::m_sbContinuedGame = false;
    game::GlobalQV::m_sbContinuedGamePrev = false;
    game::GlobalQV::m_sbContinuedGameSkipInterstitial = false;
    MenuWorld::TearDown();
  }
  void click(const std::string& name) {
    vx::Object* o = find(name);
    // A fatal assertion leaves only this helper, not the test calling it, but it keeps the missing
    // object from being dereferenced.
    ASSERT_NE(o, nullptr) << name;
    o->get<vx::Button>()->click();
  }
};

// A whole game by a player: the menu, level 1 of set 0, the last life lost and the game
// continued for coins, the base lost, the game-over screen and its leaderboard.
TEST_F(EventStream, AScriptedGameLogsEveryEventInOrder) {
  vx::test::TempDir dir;
  auto file = std::make_unique<vx::sdk::FileAnalytics>((dir / "analytics.jsonl").string());
  // The context takes ownership below, so this plain pointer is kept for the flush at the end; it
  // is valid only while the context keeps this sink.
  vx::sdk::FileAnalytics* sink = file.get();
  context.setAnalytics(std::move(file));
  // Enough for one continue at 50 coins.
  store().setInt("coins", 80);
  start("Menu");
  tap(vx::Key::Enter);  // 1 PLAYER
  frames(2);
  ASSERT_EQ(world->currentScene(), "LevelSetPick");
  click("Set0Button");
  frames(2);
  ASSERT_EQ(world->currentScene(), "LevelPick");
  tap(vx::Key::Enter);
  frames(3);
  ASSERT_EQ(world->currentScene(), "Map 1");
  frames(150);  // the tank comes into play
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  // With one life left, a single hit is the last one and brings up the question whether to
  // continue.
  gm->playerLive = 1;
  gm->player->GetShooted();
  ASSERT_TRUE(gm->bCheckContinue);
  frames(2);
  tap(vx::Key::Enter);  // pay 50 coins
  ASSERT_TRUE(game::GlobalQV::m_sbContinuedGame);
  frames(60);
  // Set by hand to give a known score, which comes back as 900 in the level_failed and post_score
  // events and on the leaderboard.
  gm->playerPoint = 900;
  gm->mainHouse->Explore();
  frames(200);
  ASSERT_EQ(world->currentScene(), "GameOver");
  frames(200);  // the tally
  ASSERT_NE(world->findComponent<GameOverManager>(), nullptr);
  ASSERT_TRUE(world->findComponent<GameOverManager>()->hiscoreButton);
  world->findComponent<GameOverManager>()->hiscoreButton->get<vx::Button>()->click();
  frames(2);
  auto* screen = world->findComponent<LeaderboardScreen>();
  ASSERT_NE(screen, nullptr);
  // The paid continue decides the board: the same score without it would belong to the no-continue
  // one.
  EXPECT_EQ(screen->board(), GPGSIds::leaderboard_mobile__high_scores__1p_continued);
  EXPECT_EQ(textOf("ScoreColumn"), "900\n");

  // Lines still buffered in the sink would be absent from the file read next.
  sink->flush();
  const auto player = context.gameServices().localPlayer();
  ASSERT_TRUE(player);
  auto lines = linesOf(dir / "analytics.jsonl", player->id);
  // The id is replaced by a fixed mark so that the expected list does not depend on it; only the
  // first occurrence in a line is replaced.
  for (auto& line : lines)
    if (const auto at = line.find(player->id); at != std::string::npos) line.replace(at, player->id.size(), "<id>");
  // The entries up to and including login carry no "(user)", as the user is set only after that
  // event. The device model and the player's name are taken from the running system, so the list
  // holds on different machines.
  const std::vector<std::string> expected = {
      // The menu: the device, then the sign-in.
      "property platform=not-tv-not-mobile",
      "property device_model=other:" + vx::platform::deviceModel(),
      "property device_type=other:",
      "property device_type_systeminfo=Desktop",
      "event login",
      "property gpg_username=" + player->name + " (user)",
      "property gpg_id=<id> (user)",
      "event select_content {content_type=button, item_name=main_menu_play_1P} (user)",
      "event select_content {content_type=button, item_name=levelsetpick_play_set0} (user)",
      // The level: the tank starts; the continue for coins logs nothing; the base falls.
      "event game_begin_stage_1 (user)",
      "event game_begin_stage (user)",
      "event level_start {level_name=stage_1} (user)",
      "event gameover_stage_1 (user)",
      "event gameover {character=player1, level=1, level_name=set-0 lev1} (user)",
      "event on_achievement {unknown_achievement=1} (user)",
      "property last_achievement=unknown_achievement (user)",
      "property auth_last_achievement=unknown_achievement (user)",
      // The game-over screen: no interstitial after a continue; a new high score, posted.
      "event level_failed {character=player1, level_name=set-0 lev1, score=900} (user)",
      "event post_score {character=player1, level=1, level_name=set-0 lev1, score=900} (user)",
      "event post_score (user)",
      "property high_score=900 (user)",
      "property play_count=1 (user)",
      "event select_content {content_type=button, item_name=leaderboard_game_over} (user)",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
