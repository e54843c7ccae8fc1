#pragma once
// The "GameOver" scene: the enemy tanks destroyed per type are counted up with a sound, one
// step per 0.3 s; then the result ("Mission\nSuccess", "Game Complete" or "GAME\nOVER", with
// the high-score lines when the score beats the set's high score), its jingle and the buttons:
// NEXT or REPLAY, the main menu and the leaderboard. After the last level of a set the
// game-complete panel comes first, then the main menu. Widgets from "layouts/GameOver".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {
class Object;
class Store;
class World;
}  // namespace vx

class SoundManager;

class GameOverManager : public vx::Behaviour {
 public:
  static constexpr const char* kScene = "GameOver";
  static constexpr const char* kLayout = "GameOver";
  static constexpr float kTallyStep = 0.3f;

  vx::Ref<vx::Object> stage, score, numOfTank_1, numOfTank_2, numOfTank_3, numOfTank_4, point_1, point_2, point_3,
      point_4, Total, missionStatus, LevelResultText, IPText, playButton, homeButton, hiscoreButton,
      LevelCompleteObject, GameCompleteObject;
  vx::Vec2 homePos, playPos, hiscorePos;  // the buttons' places while they are out of sight
  int num_1 = 0, num_2 = 0, num_3 = 0, num_4 = 0, total = 0;
  int scoreNum = 0;
  int counter = 0;
  int type_1_killpoint = 100, type_2_killpoint = 200, type_3_killpoint = 300, type_4_killpoint = 400;
  std::string isGameSuccess;
  bool m_bHighScore = false;
  bool m_bSoundPlayed = false;
  SoundManager* soundManager = nullptr;

  void OnPlay();
  void OnHome();
  void GotoMainMenu();
  void OnHighScores();
  static bool IsLastLevel(const vx::Store& store);
  void ShowButton();
  // One tally step of enemy type k (1 ... 4).
  void count_type(int k);
  bool tallyDone() const { return m_bSoundPlayed; }

  void onStart() override;
  void onUpdate() override;

  static void build(vx::World& world);

 private:
  bool won() const { return isGameSuccess != "FALSE"; }
  void startTally(int k);
  void showResult();
  void select(const vx::Ref<vx::Object>& o);
  void leave(const std::string& scene);
  void loadLevel(int level);
  bool leaving_ = false;  // a scene or level was asked for: later presses do nothing
};
