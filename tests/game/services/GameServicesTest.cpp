/*
 * Checks how scores, achievements and sign-in pass from the game through GPGDemo to the local game
 * services, and what the analytics record on the way. The facts of the last game are static flags:
 * GameFacts sets them, and GPGSIds::BoardOfLastGame turns them into the board to post to. The
 * outcome is then read back from the services, from the recorded events or from the screens opened
 * in the world. GPGDemo has to be activated before use, either directly or by starting the menu,
 * and the static flags are put back after each test in the Services fixture.
 */
#include <gtest/gtest.h>

#include "engine/sdk/LocalGameServices.h"
#include "engine/ui/Button.h"
#include "game/input/DetectAndroidTV.h"
#include "game/progress/GlobalQV.h"
#include "game/services/GPGDemo.h"
#include "game/services/GPGSIds.h"
#include "game/services/ServiceScreens.h"
#include "tests/game/battle/BattleLevelFixture.h"
#include "tests/game/screens/MenuFixture.h"

namespace {

using game::GlobalQV;

// The facts of the game that just ended, put back as they were afterwards.
struct GameFacts {
  // The rows of the board table fill these in this order, so {true, false, true, false, true} is a
  // TV, not in TV mode, two players, no phones, continued.
  bool tv = false, tvMode = false, twoPlayers = false, phones = false, continued = false;
  void apply() const {
    DetectAndroidTV::m_sbIsTV = tv;
    GlobalQV::m_sbTVMode = tvMode;
    GlobalQV::SetPlayerCount(twoPlayers ? 2 : 1);
    GlobalQV::m_sbPhoneControl = phones;
    GlobalQV::m_sbContinuedGamePrev = continued;
  }
  // The defaults describe one player on a phone without a continue.
  static void reset() { GameFacts{}.apply(); }
};

size_t countEvents(const vx::sdk::RecordingAnalytics& a, std::string_view name, bool withParams) {
  size_t n = 0;
  // An event counts if its name matches and it has parameters exactly when withParams is true.
  // This tells apart events logged under one name both with and without parameters.
  for (const auto& e : a.events) n += e.name == name && e.params.empty() != withParams;
  return n;
}

std::string property(const vx::sdk::RecordingAnalytics& a, std::string_view name) {
  // A property may be set several times, so the search runs from the end and returns the latest
  // value.
  for (auto it = a.properties.rbegin(); it != a.properties.rend(); ++it)
    if (it->first == name) return it->second;
  return "<unset>";
}

struct Services : game_test::MenuWorld {
  void TearDown() override {
    GameFacts::reset();
    // Makes the next menu start detect the device again instead of keeping this test's answer.
    DetectAndroidTV::m_bIsDetected = false;
    MenuWorld::TearDown();
  }
  vx::sdk::GameServices& services() { return context.gameServices(); }
  // For tests that need a signed-in player without running a menu scene.
  void signIn() {
    GPGDemo::Activate(context);
    services().signIn({});
  }
  // Null while no leaderboard screen is open.
  LeaderboardScreen* board() { return world->findComponent<LeaderboardScreen>(); }
};

// Every board from the four facts; a phone in TV mode is no TV, one player has no phones board.
TEST_F(Services, AHighScoreGoesToTheBoardOfTheGameJustPlayed) {
  const struct {
    GameFacts facts;
    // A reference to the id itself, so each row names its board without copying the string.
    const std::string& board;
  } cases[] = {
      {{false, false, false, false, false}, GPGSIds::leaderboard_mobile__high_scores__1p_no_continue},
      {{false, false, false, false, true}, GPGSIds::leaderboard_mobile__high_scores__1p_continued},
      {{true, false, false, false, false}, GPGSIds::leaderboard_tv__high_scores__1p_no_continue},
      {{true, false, false, false, true}, GPGSIds::leaderboard_tv__high_scores__1p_continued},
      {{false, false, true, false, false}, GPGSIds::leaderboard_mobile__2p_coop__no_continue},
      {{false, false, true, false, true}, GPGSIds::leaderboard_mobile__2p_coop__continued},
      {{true, false, true, false, false}, GPGSIds::leaderboard_tv__2p_coop__nocontinue},
      {{true, false, true, false, true}, GPGSIds::leaderboard_tv__2p_coop__continued},
      {{false, false, true, true, false}, GPGSIds::leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__no_continue},
      {{false, false, true, true, true}, GPGSIds::leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__continued},
      {{true, false, true, true, false}, GPGSIds::leaderboard_tv__2p_mobiles_as_controllers__no_continue},
      {{true, false, true, true, true}, GPGSIds::leaderboard_tv__2p_mobiles_as_controllers__continued},
      // A TV set in TV mode counts as a phone; one player on phones uses the one-player boards.
      {{true, true, false, false, false}, GPGSIds::leaderboard_mobile__high_scores__1p_no_continue},
      {{false, false, false, true, true}, GPGSIds::leaderboard_mobile__high_scores__1p_continued},
      {{true, false, false, true, false}, GPGSIds::leaderboard_tv__high_scores__1p_no_continue},
  };
  signIn();
  // SetHighScore accepts only a score above the stored best, so each row needs a higher one: the
  // first row posts 601, the fifteenth 615.
  int score = 600;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    c.facts.apply();
    // The choice of board is checked on its own first, so that a wrong board and a failed post can
    // be told apart.
    EXPECT_EQ(GPGSIds::BoardOfLastGame(), c.board);
    ++score;
    ASSERT_TRUE(GlobalQV::SetHighScore(context, score));
    const auto top = services().topScores(c.board, 1);
    // The last three rows post again to boards already used, and the better score replaces the
    // player's entry: the first board goes from 601 to 613 and still has one entry.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, score);
  }
  // Each board was posted to in its own row: twelve boards, each with one entry.
  for (const auto& b : GPGSIds::Boards()) EXPECT_EQ(services().topScores(*b.id, 10).size(), 1u) << *b.id;
  EXPECT_EQ(GPGSIds::Boards().size(), 12u);
}

TEST_F(Services, AScoreThatIsNoHighScoreIsNeverPostedAndSignedOutNothingReachesTheBoard) {
  GPGDemo::Activate(context);
  const auto& board = GPGSIds::leaderboard_mobile__high_scores__1p_no_continue;
  // The new best is kept locally even though nobody is signed in, which is why the same 700 is
  // refused further down.
  ASSERT_TRUE(GlobalQV::SetHighScore(context, 700));  // signed out: only analytics hear of it
  EXPECT_EQ(countEvents(*analytics, "post_score", false), 1u);
  EXPECT_EQ(property(*analytics, "high_score"), "700");
  EXPECT_TRUE(services().topScores(board, 10).empty());
  services().signIn({});
  // Equal is not higher: 700 against a stored 700 returns false and logs no second event.
  EXPECT_FALSE(GlobalQV::SetHighScore(context, 700));
  EXPECT_EQ(countEvents(*analytics, "post_score", false), 1u);
  EXPECT_TRUE(services().topScores(board, 10).empty());  // nothing was queued for later
}

TEST_F(Services, TheMenuSignsInAndReportsThePlayer) {
  start("Menu");
  ASSERT_TRUE(services().signedIn());
  const auto player = services().localPlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(countEvents(*analytics, "login", false), 1u);
  // The analytics carry the same id as the services, so later events are tied to this player.
  EXPECT_EQ(analytics->userId, player->id);
  EXPECT_EQ(property(*analytics, "gpg_id"), player->id);
  EXPECT_EQ(property(*analytics, "gpg_username"), player->name);
  GPGDemo::instance->OnLogOut();
  EXPECT_FALSE(GPGDemo::instance->IsAuthenticated());
}

TEST_F(Services, BoardNumbersOpenTheirBoardSixAllAndSevenNothing) {
  context.device().television = true;  // a real TV: the TV boards
  // Without this, a detection made earlier would stand and the menu would choose the phone boards.
  DetectAndroidTV::m_bIsDetected = false;
  start("Menu");
  ASSERT_TRUE(DetectAndroidTV::m_sbIsTV);
  struct Case {
    int number;
    const std::string* board;  // null: no screen
  };
  const Case cases[] = {{0, &GPGSIds::leaderboard_tv__high_scores__1p_no_continue},
                        {1, &GPGSIds::leaderboard_tv__high_scores__1p_continued},
                        {2, &GPGSIds::leaderboard_tv__2p_coop__nocontinue},
                        {3, &GPGSIds::leaderboard_tv__2p_coop__continued},
                        {4, &GPGSIds::leaderboard_tv__2p_mobiles_as_controllers__no_continue},
                        {5, &GPGSIds::leaderboard_tv__2p_mobiles_as_controllers__continued},
                        {6, &GPGSIds::leaderboard_tv__high_scores__1p_no_continue},
                        {7, nullptr},
                        {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Emptied for each number, so that the count and the last button event below belong to this
    // call alone.
    analytics->events.clear();
    GPGDemo::instance->OnShowLeaderSpecificBoard(c.number);
    frames(1);
    // The request is logged before it matters whether the number has a board, so 7 and -1 count as
    // well.
    EXPECT_EQ(countEvents(*analytics, "show_leaderboard", false), 1u);
    if (!c.board) {
      EXPECT_FALSE(ServiceScreen::AnyOpen(*world));
      continue;
    }
    ASSERT_NE(board(), nullptr);
    // Numbers 0 and 6 both start on the first TV board; only the button event checked next tells
    // them apart.
    EXPECT_EQ(board()->board(), *c.board);
    // The screen of all boards is the one that logs its button event.
    const auto* button = analytics->last("select_content");
    EXPECT_EQ(button != nullptr, c.number == 6);
    // Closing here leaves no screen open for the next number, whose checks would otherwise find
    // this one.
    EXPECT_TRUE(ServiceScreen::CloseTop(*world));
    frames(1);
  }
}

TEST_F(Services, SignedOutABoardOrTheAchievementsSignInInsteadOfShowing) {
  start("Menu");
  GPGDemo::instance->OnLogOut();
  // The request is used up by the sign-in: the player is signed in afterwards, but has to ask
  // again to see the board.
  GPGDemo::instance->OnShowLeaderSpecificBoard(0);
  frames(1);
  EXPECT_FALSE(ServiceScreen::AnyOpen(*world));
  EXPECT_TRUE(services().signedIn());
  // The request above signed the player in again, so the achievements need a new sign-out to meet
  // the same case.
  GPGDemo::instance->OnLogOut();
  GPGDemo::instance->OnShowAchievements();
  frames(1);
  EXPECT_FALSE(ServiceScreen::AnyOpen(*world));
  EXPECT_TRUE(services().signedIn());
  // The event and the button click are logged although no screen came up.
  EXPECT_EQ(countEvents(*analytics, "show_achievements", false), 1u);
  EXPECT_TRUE(analytics->last("select_content"));
}

// The leaderboards panel's buttons by keys, the board switched by pad and mouse, Back closing
// the board before the panel.
TEST_F(Services, TheLeaderboardScreenIsDrivenByKeysPadAndMouse) {
  start("Menu");
  const auto& first = GPGSIds::leaderboard_mobile__high_scores__1p_no_continue;
  // Posted directly to the services, so there is a row to show without playing a game.
  services().reportScore(first, 4200, {});
  find("OptionsButton")->get<vx::Button>()->click();
  find("LeaderBoardsButton")->get<vx::Button>()->click();
  frames(1);
  EXPECT_EQ(selectedName(), "Board1P");
  tap(vx::Key::Enter);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->board(), first);
  // Each column is one label whose rows end in a newline, so a single entry reads "4200\n".
  EXPECT_EQ(textOf("ScoreColumn"), "4200\n");
  EXPECT_EQ(textOf("RankColumn"), "1\n");
  // Finding the text at position 0 is a test for the beginning only; what follows the score is not
  // compared.
  EXPECT_EQ(textOf("PlayerRank").rfind("Your rank: 1   4200   ", 0), 0u);
  // The next-board button has the selection from the start, so the pad's South button below moves
  // on by one board.
  EXPECT_EQ(selectedName(), "NextBoard");
  input().queue(vx::InputEvent::connect(1, "Pad"));
  frames(1);
  padTap(vx::pad::South);
  EXPECT_EQ(board()->board(), GPGSIds::leaderboard_mobile__high_scores__1p_continued);
  // A board without entries shows a message in the name column instead of staying blank.
  EXPECT_EQ(textOf("NameColumn"), "No scores yet");
  const vx::Vec2 prev = find("PrevBoard")->get<vx::RectLayout>()->rect().center();
  // Press and release go in separate frames at the button's centre, so the interface sees a whole
  // click.
  ui().pointerDown(0, prev);
  frames(1);
  ui().pointerUp(0, prev);
  frames(1);
  EXPECT_EQ(board()->board(), first);
  // The first Back is taken by the board and leaves the panel open; the second closes the panel.
  tap(vx::Key::Escape);
  EXPECT_FALSE(ServiceScreen::AnyOpen(*world));
  EXPECT_TRUE(shown("LeaderBoardsPanelGameObject"));
  tap(vx::Key::Escape);
  EXPECT_FALSE(shown("LeaderBoardsPanelGameObject"));
}

TEST_F(Services, NamesAreShownAsPlainText) {
  // Markup and format signs stay as typed, line breaks and tabs become spaces, and long names are
  // cut after 24 characters, so the alphabet ends at x. The limit counts characters and not bytes:
  // the last row keeps more than 24 bytes, and no two-byte character is split.
  const struct {
    std::string name, shown;
  } cases[] = {
      {"<b>Ann</b>", "<b>Ann</b>"},
      {"two\nlines\ttab", "two lines tab"},
      {"%s%n{0}", "%s%n{0}"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3"
       "\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3"
       "\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(ServiceScreen::PlainName(c.name), c.shown) << c.name;
}

TEST_F(Services, TheAchievementsScreenShowsTheUnlock) {
  start("Menu");
  GPGDemo::OnAchievement(context, GPGSIds::achievement_first_game_played, 100);
  GPGDemo::instance->OnShowAchievements();
  frames(1);
  EXPECT_EQ(textOf("AchievementName"), "First Game Played\n");
  // Only the beginning is compared, since the text after "Unlocked " is not fixed here.
  EXPECT_EQ(textOf("AchievementState").rfind("Unlocked ", 0), 0u);
  EXPECT_EQ(selectedName(), "CloseAchievements");
  tap(vx::Key::Enter);
  EXPECT_FALSE(ServiceScreen::AnyOpen(*world));
}

// Every end of a level reports the achievement: signed in it is unlocked, signed out only the
// analytics hear of it, and before any sign-in there is no local user.
struct AchievementAtGameOver : battle_test::BattleLevel {};

TEST_F(AchievementAtGameOver, IsReportedAsThePlayerIsSignedIn) {
  enum class Player { None, SignedOut, SignedIn };
  const struct {
    Player player;
    // The value logged with the event tells the three states apart: -1 without a local user, 0
    // signed out, 1 signed in.
    int64_t value;
    const char* property;
    bool unlocked;
  } cases[] = {{Player::None, -1, "last_achievement__not_auth", false},
               {Player::SignedOut, 0, "last_achievement__not_auth", false},
               {Player::SignedIn, 1, "auth_last_achievement", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A new service for each row, so the first has no user at all and no row sees another's
    // sign-in. GPGDemo is activated after the exchange, with the new service in place.
    context.setGameServices(std::make_unique<vx::sdk::LocalGameServices>());
    GPGDemo::Activate(context);
    if (c.player != Player::None) context.gameServices().signIn({});
    // Signing out needs the sign-in above first: it leaves a known but signed-out player, unlike
    // the row with none.
    if (c.player == Player::SignedOut) context.gameServices().signOut();
    // Whatever the sign-in logged is dropped, so the checks see only what the end of the level
    // reports.
    analytics->events.clear();
    analytics->properties.clear();
    load();
    gm->MissionSuccess();
    const auto* event = analytics->last("on_achievement");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(*event, (vx::sdk::AnalyticsEvent{"on_achievement", {{"unknown_achievement", c.value}}}));
    EXPECT_EQ(property(*analytics, "last_achievement"), "unknown_achievement");
    EXPECT_EQ(property(*analytics, c.property), "unknown_achievement");
    const auto achievements = context.gameServices().achievements();
    // The achievement is listed in all three rows; an unlock time of 0 marks it as still locked.
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].unlockedMs != 0, c.unlocked);
    // Ends this row's level before the next row exchanges the services.
    newWorld();
  }
}

}  // namespace
