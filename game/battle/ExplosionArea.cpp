#include "game/battle/ExplosionArea.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/battle/BattlePhysics.h"

namespace {
constexpr float kEffectSeconds = 0.15f;
}

void ExplosionArea::onTriggerEnter(vx::Collider& other) {
  judge(battle_physics::objectOf(other));
  // Every contact starts its own countdown; the first to end removes the area.
  startRoutine(DestroyAfter(kEffectSeconds));
}

vx::Routine ExplosionArea::DestroyAfter(float seconds) {
  co_await vx::waitSeconds(seconds);
  world().destroy(&object());
}
