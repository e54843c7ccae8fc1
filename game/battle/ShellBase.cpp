/*
 * Ends a shell's flight in one of three ways: a look along the coming step's path, a trigger
 * contact, or the lifetime timer. The first two go through burst, which spawns both explosions and
 * destroys the shell; the timer destroys it without any explosion. The isDestroyed checks keep a
 * shell from bursting twice.
 */
#include "game/battle/ShellBase.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/BattlePhysics.h"
#include "game/battle/Facing.h"

namespace {
constexpr float kShellLifetime = 1.5f;
}

void ShellBase::startLifetime() { startRoutine(DestroyAfter(kShellLifetime)); }

vx::Routine ShellBase::DestroyAfter(float seconds) {
  co_await vx::waitSeconds(seconds);
  world().destroy(&object());
}

void ShellBase::setVelocity(float x, float y) {
  // Kept as a record only: the flight checks here read the velocity back from physics.
  velocity_x = x;
  velocity_y = y;
  battle_physics::setVelocity(object(), {x, y});
}

void ShellBase::onFixedUpdate() {
  if (object().isDestroyed()) return;
  const vx::Vec2 velocity = battle_physics::velocityOf(object());
  const vx::Vec2 direction = facing::unitOf(facing::ofVector(velocity));
  if (direction.x == 0 && direction.y == 0) return;  // not flying
  const float travel = velocity.length() * vx::Time::fixedDeltaTime;
  const auto impact = battle_physics::firstOnPath(object(), direction, travel);
  const auto met = battle_physics::firstShellMet(object(), direction, travel);
  auto ahead = [&](vx::Vec2 p) { return p.x * direction.x + p.y * direction.y; };
  // Both points are projected on the flight direction, so the nearer one wins; on a tie the impact
  // is taken.
  if (met && (!impact || ahead(met->at.point) < ahead(impact->point))) {
    // Both go up where they meet, whichever of the two looked first.
    if (auto* other = met->at.object->get<ShellBase>()) other->burst(met->otherFace, direction * -1);
    burst(met->at.point, direction);
  } else if (impact) {
    burst(impact->point, direction);
  }
}

void ShellBase::onTriggerEnter(vx::Collider& other) {
  // One shell, one explosion: a shell touching two things in one step is already gone.
  if (object().isDestroyed()) return;
  vx::Vec2 direction = facing::unitOf(facing::ofVector(battle_physics::velocityOf(object())));
  // A shell at rest has no direction, and burst needs one for its offset and rotation.
  if (direction.x == 0 && direction.y == 0) direction = facing::unitOf("UP");
  burst(battle_physics::impactWith(object(), other, direction), direction);
}

void ShellBase::burst(vx::Vec2 face, vx::Vec2 direction) {
  if (object().isDestroyed()) return;
  battle_physics::setVelocity(object(), {0, 0});
  // Turned to the flight, whichever way the shell's own picture faces.
  const vx::Vec3 rotation = facing::rotationOf(facing::ofVector(direction));
  // With areaDepth 0.14 and flight (1, 0), a face at x = 2 puts the area at x = 2.07.
  const vx::Vec2 area = face + direction * (areaDepth / 2);
  world().instantiate(bulletExplore, {area.x, area.y, object().position().z}, rotation);
  world().instantiate(explore_bullet_effect, {face.x, face.y, object().position().z}, rotation);
  world().destroy(&object());
}
