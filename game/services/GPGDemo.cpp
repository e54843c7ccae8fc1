/*
 * Connects the menu's buttons and the end of a game to the game services and the analytics. On
 * start it declares the boards and the achievement, then signs in; the answer comes back through a
 * callback that updates the status line and the analytics user. Operations that need an account
 * start a sign-in when there is none and stop there, so the player has to ask again afterwards.
 * The static operations take the context as an argument and need no instance.
 */
#include "game/services/GPGDemo.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Links.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Button.h"
#include "game/input/DetectAndroidTV.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/ButtonEvent.h"
#include "game/screens/ScreenLayout.h"
#include "game/services/GPGSIds.h"
#include "game/services/ServiceScreens.h"

using game::GlobalQV;

namespace {

const std::string& motd() { return GlobalQV::m_sstrMotD; }

}  // namespace

void GPGDemo::Activate(vx::Context& context) {
  // The ids are loaded first because the declarations below pass on their current values; in the
  // other order the services would be told the built-in names.
  GPGSIds::Load(context.assets());
  auto& services = context.gameServices();
  for (const auto& board : GPGSIds::Boards()) services.declareBoard(*board.id, board.title);
  services.declareAchievement(GPGSIds::achievement_first_game_played, "First Game Played");
}

void GPGDemo::onCreate() { registerInstance(); }
void GPGDemo::onDestroy() { unregisterInstance(); }

void GPGDemo::onStart() {
  vx::log::debug("game services: debug logging on");
  // The boards and the achievement have to be declared before signing in, whose answer already
  // reads the achievements.
  Activate(context());
  LogIn();
}

void GPGDemo::setStatus(const std::string& text) { game::setText(game::ScreenLayout::labelOf(txtStatus.get()), text); }

void GPGDemo::LogIn() {
  strBuildTime.clear();
  setStatus("Logging into Google Play Services");
  // The answer may come after the menu is gone, so the callback holds a Ref and does nothing once
  // it no longer finds the object.
  const vx::Ref<GPGDemo> self = this;
  context().gameServices().signIn([self](bool ok) {
    if (GPGDemo* demo = self.get()) demo->OnSignedIn(ok);
  });
}

void GPGDemo::OnSignedIn(bool success) {
  if (!success) {
    vx::log::warn("game services: sign-in failed");
    setStatus("Google Play Games: Login Failed " + motd());
    return;
  }
  setStatus("Google Play Games: Logged-in " + motd());
  auto& analytics = context().analytics();
  analytics.logEvent(vx::sdk::standard::kLogin);
  // Without a local player the id and name are sent as empty strings rather than left out.
  const auto player = context().gameServices().localPlayer();
  const std::string id = player ? player->id : std::string();
  const std::string name = player ? player->name : std::string();
  analytics.setUserId(id);
  analytics.setUserProperty("gpg_username", name);
  analytics.setUserProperty("gpg_id", id);
  if (btnLogout)
    if (auto* b = btnLogout->get<vx::Button>()) b->setInteractable(true);
  doLoadAchievements();
}

bool GPGDemo::IsAuthenticated() { return context().gameServices().signedIn(); }

void GPGDemo::onUpdate() {
  // Asked on every update, so the two objects follow the services' state whichever way it changed;
  // OnLogOut need not touch them.
  const bool in = IsAuthenticated();
  game::setShown(goLogin.get(), !in);
  game::setShown(goLogout.get(), in);
}

void GPGDemo::OnLogOut() {
  setStatus("Google Play Games: Logging Out " + motd());
  context().gameServices().signOut();
}

void GPGDemo::OnShowLeaderBoard(bool) {
  // Logged before the sign-in test, so a request made while signed out counts too.
  context().analytics().logEvent("show_leaderboard");
  if (!IsAuthenticated()) return LogIn();
  ShowAllBoards();
}

void GPGDemo::ShowAllBoards() {
  game::LogButtonEvent(context().analytics(), "leaderboard_mobile");
  // The empty id matches no board, since Load refuses empty ids, and the screen then opens on the
  // first one it lists.
  LeaderboardScreen::Open(world(), "");
}

void GPGDemo::btnLeaderboardBike() {
  // Tested here as well as in OnShowLeaderBoard: a signed-out press on this path goes straight to
  // LogIn and logs no "show_leaderboard".
  if (IsAuthenticated()) OnShowLeaderBoard(false);
  else LogIn();
}

void GPGDemo::btnLeaderboardCar() { btnLeaderboardBike(); }

// The number packs the facts of a board: 0 and 1 are one player, 2 and 3 two players, 4 and 5 two
// players with phones, the odd one of each pair being the continued game. So 3 opens the co-op
// continued board of this device kind. 6 means all boards and has to be caught before the range
// test, which ignores any other number.
void GPGDemo::OnShowLeaderSpecificBoard(int iNum) {
  context().analytics().logEvent("show_leaderboard");
  if (!IsAuthenticated()) return LogIn();
  if (iNum == 6) return ShowAllBoards();
  if (iNum < 0 || iNum > 5) return;
  const bool twoPlayers = iNum >= 2;
  const bool phones = iNum >= 4;
  const bool continued = iNum % 2 == 1;
  LeaderboardScreen::Open(world(), GPGSIds::Board(GPGSIds::BoardsAreTv(), twoPlayers, phones, continued));
}

void GPGDemo::OnShowAchievements() {
  context().analytics().logEvent("show_achievements");
  game::LogButtonEvent(context().analytics(), DetectAndroidTV::m_sbIsTV ? "achievements_tv" : "achievements_mobile");
  if (!IsAuthenticated()) return LogIn();
  AchievementsScreen::Open(world());
}

void GPGDemo::doLoadAchievements() {
  for (const auto& a : context().gameServices().achievements())
    vx::log::info("game services: achievement ", a.id, " at ", a.percent, "%");
}

void GPGDemo::emailUs() { world().service<vx::platform::Links>().open(""); }
void GPGDemo::reviewApp() { world().service<vx::platform::Links>().open(""); }

std::string GPGDemo::getAchName(const std::string&) { return "unknown_achievement"; }

// The analytics get the score even when signed out; only the posting needs an account. No
// comparison with an earlier score is made here, so "high_score" becomes whatever the caller
// passes.
void GPGDemo::OnAddScoreToLeaderBorad(vx::Context& context, int iScore, bool) {
  auto& analytics = context.analytics();
  analytics.logEvent(vx::sdk::standard::kPostScore);
  analytics.setUserProperty("high_score", std::to_string(iScore));
  auto& services = context.gameServices();
  if (!services.signedIn()) return;
  // The board follows from the global flags at this moment, so they must still describe the
  // finished game. The reference is to a static string, which lets the callback below hold it
  // after this function returns.
  const std::string& board = GPGSIds::BoardOfLastGame();
  services.reportScore(board, iScore, [&board, iScore](bool ok, const std::string& message) {
    if (ok) vx::log::info("game services: posted ", iScore, " to ", board);
    else vx::log::warn("game services: posting ", iScore, " to ", board, " failed: ", message);
  });
}

void GPGDemo::OnAchievement(vx::Context& context, const std::string& achievementID, double achProg) {
  auto& analytics = context.analytics();
  auto& services = context.gameServices();
  const std::string name = getAchName(achievementID);
  const bool signedIn = services.signedIn();
  // The event's value tells the account state: -1 without a local player, otherwise 1 when signed
  // in and 0 when not.
  analytics.logEvent("on_achievement", name, !services.localPlayer() ? -1 : signedIn ? 1 : 0);
  analytics.setUserProperty("last_achievement", name);
  // Signed out, the achievement is noted under a property of its own and is not reported to the
  // services; nothing here keeps it for a later try.
  if (!signedIn) {
    analytics.setUserProperty("last_achievement__not_auth", name);
    return;
  }
  analytics.setUserProperty("auth_last_achievement", name);
  services.reportProgress(achievementID, achProg, [&achievementID](bool ok, const std::string& message) {
    if (ok) vx::log::info("game services: achievement ", achievementID, " reported");
    else vx::log::warn("game services: achievement ", achievementID, " not reported: ", message);
  });
}
