/*
 * Drives an enemy tank from its appearing to its death. Once the appearing ends, three repeating
 * checks make the decisions: one picks a new way when the tank is stuck, one looks along its
 * facing for a target, and one fires on a timer. onUpdate carries them out, moving the tank in
 * short steps and firing when a player is in sight. Hits arrive as a message, lower the tank's
 * lives and end in Die, which reports to the battle controller. The freeze flag and the counters
 * are shared by all enemies, so NewLevel has to clear them between levels.
 */
#include "game/battle/Bot.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Context.h"
#include "game/battle/BattlePhysics.h"
#include "game/battle/Facing.h"
#include "game/battle/GameManager.h"
#include "game/battle/SoundManager.h"
#include "game/levels/MapLayout.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"

int Bot::m_siBotCount = 0;
int Bot::m_iIdCount = 0;
bool Bot::m_sbIsClocking = false;
int Bot::iLevelNum = 0;

namespace {

constexpr float kAppearSeconds = 1.5f;
constexpr float kShellSpeed = 6;         // units per second
constexpr float kSightRange = 100;
constexpr float kStuckDistance = 0.003f;  // summed |dx| + |dy| between two checks
constexpr float kBackOffDelay = 0.3f;
constexpr double kFlashPeriod = 0.4;  // seconds: red, then its own look, for half each
constexpr float kBackOffGrowth = 0.03f;   // per physics step
// The band of the two rows the base stands on: a tank there is centred below this line. With
// the base 0.08 under it, as when the base stands at -2.88 and the line at -2.8.
constexpr float kBaseBandTop = game::MapLayout::kMainHouse.y + 0.08f;

}  // namespace

// Starts battle ids at 0 again and drops a freeze still running from the level before, which would
// otherwise hold the new enemies too.
void Bot::NewLevel() {
  m_siBotCount = 0;
  m_iIdCount = 0;
  m_sbIsClocking = false;
}

void Bot::onCreate() {
  ++m_iIdCount;
  m_iId = m_iIdCount;
  if (iLevelNum == 0) iLevelNum = game::MapLoader::m_siLevel;
  // The number of base sightings a tank lets pass falls with the level: 23 at level 1, 15 at level
  // 5, 5 at level 10 and 5 from there on.
  iTimesToShoot = iLevelNum > 10 ? 5 : 25 - 2 * iLevelNum;
  anim = get<vx::Animator>();
  onMessage("GetShooted", [this] { GetShooted(); });
}

void Bot::Respawn() {
  if (auto* s = sprite()) s->setVisible(false);
  if (auto* effect = world().instantiate(reSpawnEffect, object().position(), object().rotation()))
    effect->setParent(&object(), true);
  startRoutine(RespawnPlayer(kAppearSeconds));
  const vx::Vec3 p = object().position();
  // Both positions start at the spawn point, so the first stuck check sees no movement. That is
  // what gives the tank its first direction, as movingDicition is still empty.
  oldPosition_x = newPosition_x = p.x;
  oldPosition_y = newPosition_y = p.y;
}

vx::Routine Bot::RespawnPlayer(float seconds) {
  co_await vx::waitSeconds(seconds);
  setEnabled(true);
  if (auto* s = sprite()) s->setVisible(true);
  // Ends only the tank's own hold. If the clock item is running, m_sbIsClocking still keeps the
  // tank frozen.
  isClock = false;
  invokeRepeating([this] { CheckMoving(); }, 0.5f, 0.1f);
  invokeRepeating([this] { Shoot(); }, 1.5f, 2.0f);
  invokeRepeating([this] { lockingForTarget(); }, 0.5f, 0.1f);
}

void Bot::onStart() {
  // Battle ids count from 0 in the order tanks start, apart from m_iId, which counts from 1 in the
  // order they are created.
  m_iBotId = m_siBotCount++;
  gameManager = world().findComponent<GameManager>();
  soundManager = world().findComponent<SoundManager>();
  finishMove = true;
  direction = "DOWN";
  // Face the way the tank thinks it faces, so its fire point and line of sight agree.
  object().setRotation(facing::rotationOf(direction));
  setAnimBool("isMoving", false);

  if (game::GameParams::GetLevelSet(context().store()) == 0) {
    const int rate = gameManager ? gameManager->rateOfItimeInPercent : 25;
    isSpecialTank = world().random().range(0, 99) <= rate;
  } else {
    isSpecialTank = game::MapLoader::m_sbPowerTank;
  }
  setAnimBool("isSpecial", isSpecialTank);

  setAnimInt("tankLevel", tankLevel);
  battle_physics::freezeRotation(object());
  // Distance for one thirtieth of a second: with 8 steps, an eighth of distanceStep.
  velocityValue = distanceStep / static_cast<float>(numOfSteps);
  if (auto* s = sprite()) s->setVisible(false);
  isClock = true;  // until the appearing ends
}

void Bot::onUpdate() {
  const float dt = world().time().deltaTime;
  if (isSpecialTank) setAnimBool("flashOn", std::fmod(world().time().time, kFlashPeriod) < kFlashPeriod / 2);

  if (frozen()) {
    clockTimeCounter += dt;
    // The first tank to reach the end of the freeze releases every enemy.
    if (clockTimeCounter >= clockTime) {
      isClock = false;
      m_sbIsClocking = false;
    }
    return;
  }

  // With a player in sight the tank fires freely if neither of the last two sightings was the
  // base. Otherwise the base rule in TimesToLockSatisfied decides, so a player crossing in front
  // of the base doesn't draw fire onto it too early.
  if (!isFoundPlayer) isFire = false;
  else if (!bIsLocked && !bIsLockedPrev) isFire = true;
  else if (TimesToLockSatisfied()) isFire = true;

  // Asked for in every frame, but startStep ignores the call until the running step is over, so a
  // new decision takes effect only between steps.
  if (movingDicition == "UP") moveUp();
  else if (movingDicition == "DOWN") moveDown();
  else if (movingDicition == "LEFT") moveLeft();
  else if (movingDicition == "RIGHT") moveRight();

  if (!finishMove) {
    if (stepCounter < numOfSteps) {
      // Scales the move by frame time: at 30 frames per second k is 1, and 8 frames cover one
      // distanceStep.
      const float k = dt * 30;
      object().setPosition(object().position() + vx::Vec3(velocityTank_x * k, velocityTank_y * k, 0));
      ++stepCounter;
    } else {
      finishMove = true;
      setAnimBool("isMoving", false);
    }
  }

  if (fireTimeDelayCounter < fireTimeDelay) fireTimeDelayCounter += dt;
  if (isFire && fireTimeDelayCounter >= fireTimeDelay) {
    // The delay starts again even when the shot is held back, so a tank in the base band tries
    // once per fireTimeDelay.
    fireTimeDelayCounter = 0;
    if (TimesToLockSatisfied()) fire();
  }
}

void Bot::onFixedUpdate() {
  if (botsCollionDelay < kBackOffDelay) botsCollionDelay += kBackOffGrowth;
}

void Bot::moveUp() { startStep("UP"); }
void Bot::moveDown() { startStep("DOWN"); }
void Bot::moveLeft() { startStep("LEFT"); }
void Bot::moveRight() { startStep("RIGHT"); }

void Bot::startStep(const char* dir) {
  if (!finishMove) return;
  object().setRotation(facing::rotationOf(dir));
  finishMove = false;
  direction = dir;
  const vx::Vec2 v = facing::unitOf(dir) * velocityValue;
  velocityTank_x = v.x;
  velocityTank_y = v.y;
  setAnimBool("isMoving", true);
  stepCounter = 0;
}

void Bot::CheckMoving() {
  // A frozen tank stands still and would otherwise be taken for a stuck one and turned.
  if (frozen()) return;
  const vx::Vec3 p = object().position();
  newPosition_x = p.x;
  newPosition_y = p.y;
  const float moved = std::fabs(newPosition_x - oldPosition_x) + std::fabs(newPosition_y - oldPosition_y);
  const auto* s = sprite();
  if (moved <= kStuckDistance && (!s || s->visible())) makeDicition();
  oldPosition_x = p.x;
  oldPosition_y = p.y;
}

// Picks any way but the current one. Facing UP (at = 0), the choices are DOWN, LEFT (index 1) and
// RIGHT (index 3); adding 3 modulo 4 steps back by one without a negative index.
void Bot::makeDicition() {
  static constexpr const char* kOrder[4] = {"UP", "LEFT", "DOWN", "RIGHT"};  // counter-clockwise
  int at = 0;
  while (at < 3 && direction != kOrder[at]) ++at;
  switch (world().random().range(1, 3)) {
    case 1: movingDicition = facing::reverseOf(direction); break;
    case 2: movingDicition = kOrder[(at + 1) % 4]; break;  // turn counter-clockwise
    default: movingDicition = kOrder[(at + 3) % 4]; break;  // turn clockwise
  }
}

void Bot::goBack() { movingDicition = facing::reverseOf(direction); }

void Bot::onTriggerEnter(vx::Collider& other) { botEntered(battle_physics::objectOf(other)); }

void Bot::botEntered(vx::Object& other) {
  // After backing off, the tank ignores further contacts for about ten physics steps. Without the
  // pause, two touching tanks could keep reversing each other.
  if (!other.compareTag("Bot") || botsCollionDelay < kBackOffDelay) return;
  finishMove = true;  // the step ends where it is
  goBack();
  botsCollionDelay = 0;
}

void Bot::lockingForTarget() {
  // Looked for from the tank's centre, not its fire point: a fire point inside a brick the tank
  // stands against would see through that brick.
  vx::Object* hit = battle_physics::firstInSight(object(), object().position().xy(), facing::unitOf(direction), kSightRange);
  if (!hit) return;
  isFoundPlayer = hit->tag().starts_with("Player");
  // The previous value is saved before bIsLocked changes, so that only the passage from not seeing
  // the base to seeing it is counted. Three checks in a row that see the base add 1, not 3.
  bIsLockedPrev = bIsLocked;
  if (!hit->compareTag("MainHouse")) {
    bIsLocked = false;
    return;
  }
  if (gameManager && gameManager->isGameOver) return;
  bIsLocked = true;
  if (bIsLockedPrev) return;  // the same sighting goes on
  ++iTimesLocked;
  if (iTimesLocked > iTimesToShoot) Shoot();
}

// True when the tank may fire: anywhere above the base band, or inside it once the base has been
// sighted more than iTimesToShoot times. At level 1 that is the 24th sighting.
bool Bot::TimesToLockSatisfied() const {
  return object().position().y >= kBaseBandTop || iTimesLocked > iTimesToShoot;
}

void Bot::Shoot() {
  if (frozen()) return;
  if (bIsLocked && !TimesToLockSatisfied()) return;
  fire();
}

void Bot::fire() {
  if (!TimesToLockSatisfied()) return;
  const vx::Object* from = firePoint ? firePoint.get() : &object();
  // A tank without a fire point shoots from its own centre.
  vx::Object* shell = world().instantiate(bullet, from->position(), from->rotation());
  if (!shell) return;
  // The velocity must be set here, since the shell's own start only begins its lifetime.
  battle_physics::setVelocity(*shell, facing::unitOf(direction) * kShellSpeed);
  if (auto* s = shell->get<vx::Sprite>()) s->setVisible(true);
  for (auto* c : shell->getAll<vx::Behaviour>()) c->setEnabled(true);
}

// Armour shows in tankLevel: a tank with 4 lives drops to level 2 at the first hit, stays there at
// the second, drops to level 1 at the third and dies at the fourth.
void Bot::GetShooted() {
  --live;
  if (live <= 0) {
    Die(true);
  } else if (live == 1) {
    tankLevel = 1;
    setAnimInt("tankLevel", 1);
  } else if (live <= 3) {
    tankLevel = 2;
    setAnimInt("tankLevel", 2);
  }
  const bool special = anim ? anim->getBool("isSpecial") : isSpecialTank;
  // Runs after Die as well, so a special tank killed by one hit still leaves its item. The flag is
  // cleared below, so later hits leave none.
  if (special && gameManager) gameManager->GenGameItiem();
  isSpecialTank = false;
  setAnimBool("isSpecial", false);
  if (soundManager) soundManager->PlayGetShootedSound();
}

void Bot::Die(bool bAdd) {
  // Keeps a second hit in the same frame from lowering the controller's enemy count twice.
  if (!m_bAlive) {
    vx::log::info("enemy ", m_iId, " died a second time; ignored");
    return;
  }
  setEnabled(false);
  if (auto* s = sprite()) s->setVisible(false);
  const vx::Vec3 at = object().position();
  world().instantiate(DeadEffect, at, object().rotation());
  m_bAlive = false;
  // The bomb item can reach a tank made this very frame, before its start ran: give it its
  // id and controller now, or its death would go uncounted and the level could never be won.
  if (m_iBotId < 0) m_iBotId = m_siBotCount++;
  if (!gameManager) gameManager = world().findComponent<GameManager>();
  if (!soundManager) soundManager = world().findComponent<SoundManager>();

  if (GameManager* gm = gameManager.get()) {
    // The count is lowered whether or not points are given, and checkGameOver comes last so that
    // it sees this death, its kill count and its points.
    gm->numOfBotInMap -= 1;
    gm->botKilled(m_iBotId);
    if (soundManager) soundManager->PlayDeadSound();
    if (bAdd) {
      switch (botType) {
        case 2: ++gm->numOfBot_2_killed; break;
        case 3: ++gm->numOfBot_3_killed; break;
        case 4: ++gm->numOfBot_4_killed; break;
        default: ++gm->numOfBot_1_killed; break;
      }
      gm->AddPoint(pointForKill, at.xy());
    }
    gm->checkGameOver(nullptr);
  } else {
    if (soundManager) soundManager->PlayDeadSound();
    vx::log::warn("enemy ", m_iId, " died with no battle controller");
  }
  world().destroy(&object());
}

void Bot::clocked() {
  // Restarts this tank's own count; the shared flag holds the others until some tank's count
  // reaches clockTime.
  clockTimeCounter = 0;
  isClock = true;
  m_sbIsClocking = true;
}

vx::Sprite* Bot::sprite() const { return get<vx::Sprite>(); }

void Bot::setAnimInt(const char* name, int value) {
  if (anim) anim->setInt(name, value);
}

void Bot::setAnimBool(const char* name, bool value) {
  if (anim) anim->setBool(name, value);
}
