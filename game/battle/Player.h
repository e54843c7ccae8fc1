#pragma once
// One player's tank: steps on a fixed grid of frames, fires while fire is held, wears upgrades
// from items and loses them with a life when hit, and comes back behind a shield.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/levels/MapLayout.h"

class GameManager;
class SoundManager;
namespace vx {
class Animator;
class Object;
class Sprite;
class Store;
class World;
}  // namespace vx

class Player : public vx::Behaviour {
 public:
  // --- scene values (set by the tank's template) ---
  int id = 0;                 // 0 player 1, 1 player 2
  float distanceStep = game::MapLayout::kTileSize;  // world units per step: one tile
  int numOfSteps = 10;        // frames per step at tank level 1 (at least 3)
  float fireTimeDelay = 0.5f; // seconds between shots at tank level 1 (above 0.45)
  vx::Ref<vx::Object> firePoint;  // shells start here, with its rotation
  std::string bullet;             // shell template
  std::string reSpawnEffect;      // appearing animation template
  std::string shield;             // Shield template
  std::string DeadEffect;         // explosion template at death

  // --- state ---
  bool finishMove = true;
  std::string direction = "UP";
  int numOfSteps_2 = 10;
  float velocityValue = 0;
  int stepCounter = 0;
  float velocityTank_x = 0;
  float velocityTank_y = 0;
  vx::Ref<vx::Animator> anim;
  bool isFire = false;  // written by the input reader while fire is held
  float fireTimeDelay_2 = 0.5f;
  float fireTimeDelayCounter = 0;
  float reSpawnPoint_x = 0;
  float reSpawnPoint_y = 0;
  bool isShieldOn = false;
  float timeLiveShield = 3;
  float timeShieldCounter = 0;
  int tankLevel = 1;
  bool isRender = false;
  float timeFlip = 0.2f;
  float timeFlipCounter = 0;
  vx::Ref<GameManager> gameManager;
  vx::Ref<SoundManager> soundManager;
  bool isCollision = false;  // while true a move request only turns the tank

  // --- operations ---
  // One step in that direction; ignored while paused or while a step runs.
  void moveUp();
  void moveDown();
  void moveLeft();
  void moveRight();
  // Hit by an enemy explosion (the "GetShooted" message). Ignored under a shield.
  void GetShooted();
  // Back at the respawn point after 1.5 s of game time, behind a shield.
  void Respawn();
  // reset, then Respawn (the battle controller's continue).
  void PlayerNextLife();
  // Between Respawn and the tank's coming back into play: it is out of play but still alive.
  bool isRespawning() const { return respawnPending_; }
  void UpgadeTankLevel();
  // A shield for timeLiveShield seconds; a second call adds a second shield and restarts the time.
  void ShieldOn();
  // Store "player level" = 1.
  static void Reset(vx::Store& store);

  void fire();
  void Flip();
  // Out of play where it was hit (`at`); a life less, and back at the respawn point if any is left.
  void Die(vx::Vec3 at);
  void reset();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void startStep(const char* dir, float dx, float dy);
  vx::Routine RespawnPlayer(float seconds);
  vx::Sprite* sprite() const;
  void setAnimInt(const char* name, int value);
  void setAnimBool(const char* name, bool value);

  bool respawnPending_ = false;
};

// The first live tank of player 1 (id 0) and of player 2 (id 1), inactive ones included;
// either may be null.
struct PlayerTanks {
  Player* player = nullptr;
  Player* player2 = nullptr;
};
PlayerTanks findPlayerTanks(vx::World& world);
