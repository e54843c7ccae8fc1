#include "game/battle/ShellBase.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/battle/BattlePhysics.h"

namespace {
constexpr float kShellLifetime = 1.5f;
}

void ShellBase::startLifetime() { startRoutine(DestroyAfter(kShellLifetime)); }

vx::Routine ShellBase::DestroyAfter(float seconds) {
  co_await vx::waitSeconds(seconds);
  world().destroy(&object());
}

void ShellBase::setVelocity(float x, float y) {
  velocity_x = x;
  velocity_y = y;
  battle_physics::setVelocity(object(), {x, y});
}

void ShellBase::onTriggerEnter(vx::Collider& /*other*/) {
  // One shell, one explosion: a shell touching two things in one step is already gone.
  if (object().isDestroyed()) return;
  battle_physics::setVelocity(object(), {0, 0});
  const vx::Vec3 at = object().position();
  const vx::Vec3 rotation = object().rotation();
  world().instantiate(bulletExplore, at, rotation);
  world().instantiate(explore_bullet_effect, at, rotation);
  world().destroy(&object());
}
