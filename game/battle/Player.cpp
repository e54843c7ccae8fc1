#include "game/battle/Player.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/Analytics.h"
#include "game/battle/BattlePhysics.h"
#include "game/battle/Bullet.h"
#include "game/battle/Facing.h"
#include "game/battle/GameManager.h"
#include "game/battle/Shield.h"
#include "game/battle/SoundManager.h"
#include "game/input/Controller.h"
#include "game/input/PadRumble.h"
#include "game/levels/MapLayout.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace {

namespace keys = game::keys;

constexpr float kRespawnSeconds = 1.5f;
// Where a hit tank waits, far outside the battlefield, until it respawns.
constexpr vx::Vec2 kOutOfPlay{-100, 10000};
// Fixed respawn points of the file-based level sets, by player id.
constexpr vx::Vec2 kFixedRespawn[2] = {game::MapLayout::kFixedRespawnP1, game::MapLayout::kFixedRespawnP2};

bool gamePaused() { return Controller::instance && Controller::instance->isGamePause; }

}  // namespace

void Player::onCreate() {
  anim = get<vx::Animator>();
  onMessage("GetShooted", [this] { GetShooted(); });
}

void Player::onStart() {
  if (id != 0)
    if (auto* s = sprite()) s->setColor({0.2f, 2.0f, 1.0f, 1.0f});

  auto& analytics = context().analytics();
  analytics.logEvent("game_begin_stage_" + std::to_string(keys::read(context().store(), keys::kLevelPicked)));
  analytics.logEvent("game_begin_stage");

  finishMove = true;
  isShieldOn = false;
  direction = "UP";
  setAnimBool("isMoving", false);
  battle_physics::freezeRotation(object());
  numOfSteps_2 = numOfSteps;
  velocityValue = distanceStep / static_cast<float>(numOfSteps);

  // Out of play until Respawn brings the tank in.
  setEnabled(false);
  if (auto* s = sprite()) s->setVisible(false);

  soundManager = world().findComponent<SoundManager>();
  gameManager = world().findComponent<GameManager>();

  const int n = keys::read(context().store(), keys::kPlayerLevel, tankLevel);
  if (tankLevel == 0) tankLevel = 1;
  setAnimInt("tankLevel", tankLevel);
  fireTimeDelay_2 = fireTimeDelay;
  // The tank keeps its level from the previous level of the game.
  for (int i = 1; i < n; ++i) UpgadeTankLevel();
}

void Player::onUpdate() {
  const float dt = world().time().deltaTime;

  if (isShieldOn) {
    timeShieldCounter -= dt;
    if (timeShieldCounter <= 0) isShieldOn = false;
  }

  // Steps count frames, not time: one step is numOfSteps_2 frames of movement and one to end it.
  if (!finishMove) {
    if (stepCounter < numOfSteps_2) {
      object().setPosition(object().position() + vx::Vec3(velocityTank_x, velocityTank_y, 0));
      ++stepCounter;
    } else {
      stepCounter = 0;
      finishMove = true;
      setAnimBool("isMoving", false);
      velocityTank_x = velocityTank_y = 0;
    }
  }

  if (fireTimeDelayCounter < fireTimeDelay_2) fireTimeDelayCounter += dt;
  if (isFire && fireTimeDelayCounter >= fireTimeDelay_2) {
    fireTimeDelayCounter = 0;
    fire();
  }
}

void Player::moveUp() { startStep("UP", 0, velocityValue); }
void Player::moveDown() { startStep("DOWN", 0, -velocityValue); }
void Player::moveLeft() { startStep("LEFT", -velocityValue, 0); }
void Player::moveRight() { startStep("RIGHT", velocityValue, 0); }

void Player::startStep(const char* dir, float dx, float dy) {
  if (gamePaused() || !finishMove) return;
  object().setRotation(facing::rotationOf(dir));
  finishMove = false;
  direction = dir;
  setAnimBool("isMoving", true);
  velocityTank_x = isCollision ? 0 : dx;
  velocityTank_y = isCollision ? 0 : dy;
  stepCounter = 0;
}

void Player::fire() {
  if (gamePaused()) return;
  // The shell reads this when it starts to learn its firer's direction.
  Bullet::m_siPlayerId_LastFire = id;
  vx::Object* from = firePoint ? firePoint.get() : &object();
  world().instantiate(bullet, from->position(), from->rotation());
  if (soundManager) soundManager->PlayShootSound();
}

void Player::UpgadeTankLevel() {
  ++tankLevel;
  setAnimInt("tankLevel", tankLevel);
  if (tankLevel <= 4) {
    fireTimeDelay_2 -= 0.15f;
    if (tankLevel <= 2) {
      numOfSteps_2 -= 2;
      velocityValue = distanceStep / static_cast<float>(numOfSteps_2);
    }
  }
  keys::write(context().store(), keys::kPlayerLevel, tankLevel);
  invokeRepeating([this] { Flip(); }, 0.1f, 0.2f);
}

void Player::Flip() {
  auto* s = sprite();
  isRender = !isRender;  // the first call shows the tank
  if (s) s->setVisible(isRender);
  timeFlipCounter += world().time().deltaTime;
  if (timeFlipCounter >= timeFlip) {
    isRender = false;
    timeFlipCounter = 0;
    if (s) s->setVisible(true);
    cancelInvokes();  // every upgrade's blinking, not only this one
  }
}

void Player::GetShooted() {
  if (isShieldOn) return;
  // Out of play (waiting to respawn, or not in this level at all): nothing to hit.
  if (!enabled()) return;
  // Out of the way before dying: the appearing effect that Die starts is attached to the tank
  // and must stay at the respawn point, not travel off with it.
  const vx::Vec3 hitAt = object().position();
  battle_physics::teleport(object(), kOutOfPlay);
  pad_rumble::tankHit(world(), id);
  Die(hitAt);
}

void Player::Die(vx::Vec3 at) {
  setEnabled(false);
  if (auto* s = sprite()) s->setVisible(false);
  world().instantiate(DeadEffect, at, object().rotation());
  if (soundManager) soundManager->PlayDeadSound();

  GameManager* gm = gameManager.get();
  if (!gm) {
    vx::log::warn("player ", id, " died with no battle controller");
    return;
  }
  gm->playerLive -= 1;
  gm->ShowPlayerLive();
  if (gm->playerLive > 0) {
    reset();
    Respawn();
  } else if (game::GlobalQV::m_sb2p && !gm->BothPlayersDead()) {
    // The other tank plays on with the last life; this one stays out.
    gm->playerLive += 1;
  }
  gm->checkGameOver(this);
}

void Player::reset() {
  tankLevel = 1;
  isFire = false;
  keys::write(context().store(), keys::kPlayerLevel, 1);
  setAnimInt("tankLevel", 1);
  finishMove = true;
  fireTimeDelay_2 = fireTimeDelay;
  isShieldOn = false;
  direction = "UP";
  object().setRotation(facing::rotationOf(direction));
  stepCounter = 0;
  numOfSteps_2 = numOfSteps;
  velocityValue = distanceStep / static_cast<float>(numOfSteps);
}

void Player::Respawn() {
  if (game::GameParams::GetLevelSet(context().store()) != 0 && (id == 0 || id == 1)) {
    reSpawnPoint_x = kFixedRespawn[id].x;
    reSpawnPoint_y = kFixedRespawn[id].y;
  }
  if (auto* effect = world().instantiate(reSpawnEffect, vx::Vec3(reSpawnPoint_x, reSpawnPoint_y, 0), object().rotation()))
    effect->setParent(&object(), true);
  respawnPending_ = true;
  startRoutine(RespawnPlayer(kRespawnSeconds));
}

vx::Routine Player::RespawnPlayer(float seconds) {
  co_await vx::waitSeconds(seconds);
  respawnPending_ = false;
  setEnabled(true);
  if (auto* s = sprite()) s->setVisible(true);
  battle_physics::teleport(object(), {reSpawnPoint_x, reSpawnPoint_y});
  ShieldOn();
}

void Player::PlayerNextLife() {
  reset();
  Respawn();
}

void Player::ShieldOn() {
  if (auto* made = world().instantiate(shield, object().position(), object().rotation())) {
    if (auto* s = made->get<Shield>()) {
      s->isTurnOn = true;
      s->timeLive = timeLiveShield;
      s->timeLiveCounter = timeLiveShield;
    }
    made->setParent(&object(), true);
  }
  isShieldOn = true;
  timeShieldCounter = timeLiveShield;
}

void Player::Reset(vx::Store& store) { keys::write(store, keys::kPlayerLevel, 1); }

// The tank's own picture (children such as the shield have their own).
vx::Sprite* Player::sprite() const { return get<vx::Sprite>(); }

void Player::setAnimInt(const char* name, int value) {
  if (anim) anim->setInt(name, value);
}

void Player::setAnimBool(const char* name, bool value) {
  if (anim) anim->setBool(name, value);
}

PlayerTanks findPlayerTanks(vx::World& world) {
  PlayerTanks tanks;
  world.eachComponent<Player>(
      [&](Player* p) {
        if (p->object().isDestroyed()) return;
        if (p->id == 0 && !tanks.player) tanks.player = p;
        else if (p->id == 1 && !tanks.player2) tanks.player2 = p;
      },
      true);
  return tanks;
}
