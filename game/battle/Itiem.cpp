/*
 * Drives one reusable item that moves between a parking place and the field. GenRandomPosAndType
 * places it with a random kind and restarts its countdown, and onUpdate parks it when the time
 * runs out. If a player's tank touches it first, Take parks it and has GameManager carry out the
 * effect that itemCode selects. A separate routine blinks the sprite throughout.
 */
#include "game/battle/Itiem.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "game/battle/GameManager.h"
#include "game/battle/Player.h"
#include "game/battle/SoundManager.h"

namespace {
constexpr int kItemPoints = 500;
constexpr float kBlinkSeconds = 0.5f;

// The object that carries the tag: the collider's own, or the tank it moves with.
vx::Object* taggedOwner(vx::Collider& c, std::string_view tag) {
  if (c.object().compareTag(tag)) return &c.object();
  if (auto* body = c.body(); body && body->object().compareTag(tag)) return &body->object();
  return nullptr;
}

Player* playerOf(vx::Object& o) {
  // Climbs from the tagged object through its parents, as the Player component may sit higher up;
  // null if none has it.
  for (vx::Object* at = &o; at; at = at->parent())
    if (auto* p = at->get<Player>()) return p;
  return nullptr;
}
}  // namespace

void Itiem::onStart() {
  anim = get<vx::Animator>();
  gameManager = world().findComponent<GameManager>();
  soundManager = world().findComponent<SoundManager>();
  startRoutine(Blink());
}

vx::Routine Itiem::Blink() {
  // For as long as the item exists, also while it waits off the battlefield.
  for (;;) {
    co_await vx::waitSeconds(kBlinkSeconds);
    ++iframecount;
    Flip();
  }
}

void Itiem::GenRandomPosAndType() {
  timeLiveCounter = 0;
  isAvailable = true;
  auto& random = world().random();
  const float x = random.range(-range_x, range_x);
  const float y = random.range(-range_y, range_y);
  object().setPosition({x, y, 0});
  // Both ends are included, matching cases 1 to 6 in Take.
  itemCode = random.range(1, 6);
  if (anim) anim->setInt("itiemCode", itemCode);
}

void Itiem::onUpdate() {
  if (!isAvailable) return;
  timeLiveCounter += world().time().deltaTime;
  if (timeLiveCounter >= timeLive) {
    isAvailable = false;
    DestroyAfterTime();
  }
}

void Itiem::DestroyAfterTime() { park(); }

void Itiem::park() { object().setPosition({kParked, kParked, 0}); }

void Itiem::onTriggerEnter(vx::Collider& other) {
  if (auto* taker = taggedOwner(other, "Player")) Take(*taker);
}

void Itiem::Take(vx::Object& taker) {
  // Parked before the effect, so it leaves the field even without a controller. The countdown runs
  // on and merely parks it again at its end, unless a new placement resets it first.
  park();
  GameManager* gm = gameManager.get();
  if (!gm) {
    vx::log::warn("item taken with no battle controller");
    return;
  }
  Player* tank = playerOf(taker);
  switch (itemCode) {
    case 1: gm->UpgradePlayer(tank); break;
    case 2: gm->TurnPlayerShieldOn(tank); break;
    case 3: gm->AddPlayerLive(); break;
    case 4: gm->BuildMainHouse(); break;
    case 5: gm->DestroyAllBot(); break;
    case 6: gm->ClockAllBot(); break;
    default: vx::log::warn("item of unknown kind ", itemCode); break;
  }
  // Uses the tank's position, because the item itself is already at its parking place.
  gm->AddPoint(kItemPoints, taker.position().xy());
  if (soundManager) soundManager->PlayGetItemSound();
}

void Itiem::Flip() {
  auto* sprite = get<vx::Sprite>();
  if (!sprite) return;
  // The starting values 0, 0, 0, 1 mean that the sprite's colour has not been read yet. The first
  // flip stores it along with a copy at half opacity: alpha 1 gives 0.5.
  if (colorOrig_r == 0 && colorOrig_g == 0 && colorOrig_b == 0 && colorOrig_a == 1) {
    const vx::Color own = sprite->color();
    colorOrig_r = own.r;
    colorOrig_g = own.g;
    colorOrig_b = own.b;
    colorOrig_a = own.a;
    colorOrig2_r = own.r;
    colorOrig2_g = own.g;
    colorOrig2_b = own.b;
    colorOrig2_a = own.a * 0.5f;
  }
  isRender = !isRender;
  if (isRender)
    sprite->setColor({colorOrig_r, colorOrig_g, colorOrig_b, colorOrig_a});
  else
    sprite->setColor({colorOrig2_r, colorOrig2_g, colorOrig2_b, colorOrig2_a});
}
