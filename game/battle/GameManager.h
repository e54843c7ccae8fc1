#pragma once
// The controller of one level being played: prepares the level, sends the enemy tanks, counts
// kills, lives and score, carries out the items' effects, pauses, decides the end of the level,
// writes the outcome to the store and then loads "GameOver". Tanks, items and the base report here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

class BotShowNew;
class Itiem;
class LiveManager;
class MainHouse;
class Player;
class SoundManager;
namespace game {
class MapGame;
class MapManager;
}  // namespace game
namespace vx {
class Label;
class Object;
class Store;
}  // namespace vx

class GameManager : public vx::Behaviour, public RegisteredInstance<GameManager> {
 public:
  // The controller of the level being played; set when it is created.

  vx::Ref<Player> player;   // id 0
  vx::Ref<Player> player2;  // id 1; empty in a one-player game
  vx::Ref<game::MapGame> map;
  vx::Ref<SoundManager> soundManager;
  std::string point;             // template of the floating score label
  vx::Ref<vx::Label> MapNumber;  // optional: shows the level number
  vx::Ref<vx::Object> player_RespawnPoint;
  vx::Ref<vx::Object> StartPoint_1;
  vx::Ref<vx::Object> StartPoint_2;
  vx::Ref<vx::Object> StartPoint_3;
  vx::Ref<vx::Object> StartPoint_4;
  vx::Ref<vx::Object> StartPoint_5;
  float startPoint_x = 0;
  float startPoint_y = 0;
  std::string bot_1;  // enemy templates, types 1 ... 4
  std::string bot_2;
  std::string bot_3;
  std::string bot_4;
  int numOfBot_1 = 0;  // remaining quota per type
  int numOfBot_2 = 0;
  int numOfBot_3 = 0;
  int numOfBot_4 = 0;
  int maximumOfBotInMap = 4;
  int numOfBotInMap = 0;
  float timeDelayGenbot = 3;  // the enemy timer runs every timeDelayGenbot + 0.1 s
  int playerLive = 3;         // shared by both players
  std::string itiem;          // item template
  vx::Ref<Itiem> itiem_2;     // the level's one item
  vx::Ref<MainHouse> mainHouse;
  vx::Ref<game::MapManager> mapManager;
  vx::Ref<LiveManager> liveManager;
  int totalBotsInMap = 0;
  int botsThisLevel = 0;
  int botsKilled = 0;
  vx::Ref<BotShowNew> botShow;
  bool isGameOver = false;
  bool isMissionSuccess = false;
  std::string gameOverLable;  // template of the label shown at a lost base
  int playerPoint = 0;
  int numOfBot_1_killed = 0;
  int numOfBot_2_killed = 0;
  int numOfBot_3_killed = 0;
  int numOfBot_4_killed = 0;
  int totalBots = 0;
  int rateOfItimeInPercent = 25;
  int iBotIdPrev = -1;
  vx::Ref<vx::Object> GameOverContinueGo;
  vx::Ref<vx::Object> BackGroundMusicPrefabGo;
  vx::Ref<Player> PlayerDied;
  bool bCheckContinue = false;

  // --- what tanks, items, the base, buttons and menus call ---
  void GenGameItiem();
  // Counts an enemy's death once per id.
  void botKilled(int iBotId);
  // Adds to the score and floats the number at a world point for 1 s.
  void AddPoint(int pointPlus, vx::Vec2 pos);
  // The end-of-level test; PlayerIn is the tank that died, or null for an enemy.
  void checkGameOver(Player* PlayerIn);
  void MissionFail();
  bool BothPlayersDead() const;
  void ShowPlayerLive();
  void AddPlayerLive();
  void UpgradePlayer(Player* playerIn);
  void TurnPlayerShieldOn(Player* playerIn);
  void BuildMainHouse();
  void DestroyAllBot();
  void ClockAllBot();
  void PauseGame();
  void UnPauseGame();
  void DoEndGame();
  void DoContinue();
  // Prepares the store for a new game (lives and tanks alive).
  static void RestartGame(vx::Store& store);

  // --- the level's own steps ---
  void GenTankBot();
  void GenTankBot_LevelSet0();
  void GenTankBot_LevelSet1();
  void randomStartPoint();
  void MissionSuccess();
  void MissionFailOrig();
  void GameOver();
  void LoadBackGroundMusicPrefab();
  void MakeContinueMenu();
  void FindPlayerObject();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  // Quota field of an enemy type 1 ... 4 (type 1 for anything else).
  int& quotaOf(int type);
  const std::string& templateOf(int type) const;
  void createBot(int type);
  vx::Routine ChangeToGameOverScreen(float seconds);
  // In play, or hit with a life left and waiting to respawn.
  bool isAlive(const Player* p) const;
  // "num of bot 1" ... "num of bot 4": the kills of each enemy type.
  void storeKillCounts() const;
};
