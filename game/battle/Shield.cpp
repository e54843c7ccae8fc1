/*
 * Counts down frame time while the shield is turned on and destroys the object once the counter
 * reaches zero.
 */
#include "game/battle/Shield.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

void Shield::createShield(float timeShieldLive) {
  isTurnOn = true;
  timeLive = timeShieldLive;
  timeLiveCounter = timeShieldLive;
}

void Shield::onUpdate() {
  if (!isTurnOn) return;
  timeLiveCounter -= world().time().deltaTime;
  if (timeLiveCounter <= 0 && !object().isDestroyed()) world().destroy(&object());
}
