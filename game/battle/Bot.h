#pragma once
// One enemy tank: appears in 1.5 s, steps in its direction until blocked, turns at random when it
// stops, backs off from other enemies, fires at players in sight and at random, holds its fire at
// the base in the early levels, and reports its death to the battle controller.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/MapLayout.h"

class GameManager;
class SoundManager;
namespace vx {
class Animator;
class Collider;
class Object;
class Sprite;
}  // namespace vx

class Bot : public vx::Behaviour {
 public:
  // --- process-wide ---
  static int m_siBotCount;     // tanks started in this level
  static int m_iIdCount;       // tanks created in this level
  static bool m_sbIsClocking;  // the clock item freezes every enemy
  static int iLevelNum;        // level of the first enemy since the program started; never reset
  // Per-level counters back to zero (iLevelNum stays).
  static void NewLevel();

  // --- scene values (set by the type's template) ---
  int botType = 1;
  std::string reSpawnEffect;
  vx::Ref<vx::Object> firePoint;  // shells and the line of sight start here
  std::string bullet;             // BotBullet template
  std::string DeadEffect;
  int live = 1;
  float fireTimeDelay = 1;
  int tankLevel = 1;
  int numOfSteps = 8;
  int pointForKill = 100;

  // --- state ---
  int m_iBotId = -1;
  bool m_bAlive = true;
  vx::Ref<vx::Animator> anim;
  bool finishMove = true;
  std::string direction = "DOWN";
  float velocityTank_x = 0;  // units per 1/30 s
  float velocityTank_y = 0;
  bool isFire = false;
  float fireTimeDelayCounter = 0;
  bool isSpecialTank = false;
  float distanceStep = game::MapLayout::kTileSize;
  float velocityValue = 0;
  int stepCounter = 0;
  std::string movingDicition;  // empty until the first stuck check
  float oldPosition_x = 0;
  float oldPosition_y = 0;
  float newPosition_x = 0;
  float newPosition_y = 0;
  vx::Ref<GameManager> gameManager;
  vx::Ref<SoundManager> soundManager;
  bool isFoundPlayer = false;
  bool isClock = false;
  float clockTime = 15;
  float clockTimeCounter = 0;
  float botsCollionDelay = 0;
  int m_iId = 0;
  int iTimesLocked = 0;
  bool bIsLocked = false;
  bool bIsLockedPrev = false;
  int iTimesToShoot = 5;

  // --- operations ---
  void Respawn();          // starts the 1.5 s appearing
  void GetShooted();       // one hit (the "GetShooted" message)
  void Die(bool bAdd);     // bAdd: points and a kill count
  void clocked();          // frozen for clockTime seconds, with every other enemy

  void moveUp();
  void moveDown();
  void moveLeft();
  void moveRight();
  void CheckMoving();
  void makeDicition();
  void goBack();
  void lockingForTarget();
  bool TimesToLockSatisfied() const;
  void Shoot();
  void fire();

  // Another enemy entered this tank's trigger area (forwarded when the area is a child object).
  void botEntered(vx::Object& other);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onTriggerEnter(vx::Collider& other) override;

 private:
  void startStep(const char* dir);
  vx::Routine RespawnPlayer(float seconds);
  bool frozen() const { return isClock || m_sbIsClocking; }
  vx::Sprite* sprite() const;
  void setAnimInt(const char* name, int value);
  void setAnimBool(const char* name, bool value);
};
