#include "game/battle/ExplosionArea.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/battle/BattlePhysics.h"

namespace {
constexpr float kEffectSeconds = 0.15f;
}

// Its life runs from its making, not from a first contact: an area that touches nothing it judges
// (the map's border) would otherwise stay for the rest of the level. What it touches it meets in
// the physics step after it was made, well within its life.
void ExplosionArea::onCreate() { startRoutine(DestroyAfter(kEffectSeconds)); }

void ExplosionArea::onTriggerEnter(vx::Collider& other) { judge(battle_physics::objectOf(other)); }

vx::Routine ExplosionArea::DestroyAfter(float seconds) {
  co_await vx::waitSeconds(seconds);
  world().destroy(&object());
}
