#include "game/battle/BattlePhysics.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace battle_physics {

void teleport(vx::Object& object, vx::Vec2 position) {
  const vx::Vec3 to(position.x, position.y, object.position().z);
  if (auto* body = object.get<vx::Body>()) body->teleport(to);
  else object.setPosition(to);
}

void setVelocity(vx::Object& object, vx::Vec2 velocity) {
  if (auto* body = object.get<vx::Body>()) body->setVelocity(velocity);
}

void freezeRotation(vx::Object& /*object*/) {}

vx::Object& objectOf(vx::Collider& collider) { return collider.object(); }

namespace {

// Every layer an enemy shell meets: what blocks a shot blocks the view.
uint32_t shotMask(const vx::Physics& physics) {
  int shell = -1;
  for (int layer = 0; layer < vx::kLayerCount && shell < 0; ++layer)
    if (physics.layerName(layer) == kBotShellLayer) shell = layer;
  if (shell < 0) return vx::kAllLayers;  // no layer file: everything blocks the view
  uint32_t mask = 0;
  for (int layer = 0; layer < vx::kLayerCount; ++layer)
    if (physics.layersMeet(shell, layer)) mask |= 1u << layer;
  return mask;
}

}  // namespace

vx::Object* firstInSight(vx::Object& viewer, vx::Vec2 origin, vx::Vec2 direction, float range) {
  auto* physics = viewer.world().findService<vx::Physics>();
  if (!physics) return nullptr;
  const auto hit = physics->raycast(origin, direction, range, shotMask(*physics));
  return hit ? hit->object : nullptr;
}

}  // namespace battle_physics
