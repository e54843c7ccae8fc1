#pragma once
// The game services seen from the main menus: signs the player in when the scene starts, posts
// new high scores to the board of the game just played, reports the achievement, opens the
// boards and achievements screens, and feeds the analytics user id and properties. The static
// operations serve the battle and progress code, which has no menu around it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

namespace vx {
class Context;
class Object;
}  // namespace vx

class GPGDemo : public vx::Behaviour, public RegisteredInstance<GPGDemo> {
 public:
  vx::Ref<vx::Object> txtStatus;  // optional status line
  vx::Ref<vx::Object> btnLogin, btnLogout, btnBikeLb, btnCarLb;
  vx::Ref<vx::Object> goLogin, goLogout;  // shown while signed out / signed in
  vx::Ref<vx::Object> goCarLb, goBikeLb, TVModeButton;  // present, not used
  std::string textAsset1, leaderboard;                  // present, not used
  std::string strBuildTime;                             // cleared at each sign-in attempt

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  void LogIn();
  bool IsAuthenticated();
  void OnLogOut();
  void OnShowLeaderBoard(bool bShowAll);
  void btnLeaderboardBike();
  void btnLeaderboardCar();
  void OnShowLeaderSpecificBoard(int iNum);
  void OnShowAchievements();
  void doLoadAchievements();
  void emailUs();
  void reviewApp();

  static void OnAddScoreToLeaderBorad(vx::Context& context, int iScore, bool bIsBike);
  static void OnAchievement(vx::Context& context, const std::string& achievementID, double achProg);
  static std::string getAchName(const std::string& achievementID);
  static void showLeaderBoard() {}
  // Reads the ids and declares the boards and the achievement to the services (activation).
  static void Activate(vx::Context& context);

 private:
  // The screen of all boards: it opens on this device kind's first board.
  void ShowAllBoards();
  void OnSignedIn(bool success);
  void setStatus(const std::string& text);
};
