#include "game/battle/BattlePhysics.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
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

vx::Vec2 velocityOf(const vx::Object& object) {
  const auto* body = object.get<vx::Body>();
  return body ? body->velocity() : vx::Vec2{};
}

void freezeRotation(vx::Object& /*object*/) {}

vx::Object& objectOf(vx::Collider& collider) { return collider.object(); }

namespace {

// Every layer that `layer` meets.
uint32_t meetMask(const vx::Physics& physics, int layer) {
  uint32_t mask = 0;
  for (int other = 0; other < vx::kLayerCount; ++other)
    if (physics.layersMeet(layer, other)) mask |= 1u << other;
  return mask;
}

// Every layer an enemy shell meets: what blocks a shot blocks the view.
uint32_t shotMask(const vx::Physics& physics) {
  int shell = -1;
  for (int layer = 0; layer < vx::kLayerCount && shell < 0; ++layer)
    if (physics.layerName(layer) == kBotShellLayer) shell = layer;
  if (shell < 0) return vx::kAllLayers;  // no layer file: everything blocks the view
  return meetMask(physics, shell);
}

// A box seen along a direction of travel: `back` and `front` are its extent along the way,
// measured so that larger is further ahead.
struct Along {
  float back, front;
};
Along along(const vx::Aabb& box, vx::Vec2 direction) {
  if (direction.x > 0) return {box.min.x, box.max.x};
  if (direction.x < 0) return {-box.max.x, -box.min.x};
  if (direction.y > 0) return {box.min.y, box.max.y};
  return {-box.max.y, -box.min.y};
}

// The point `ahead` along the way (as measured by `along`), on the centre line of `box`.
vx::Vec2 pointAt(const vx::Aabb& box, vx::Vec2 direction, float ahead) {
  const vx::Vec2 c = box.centre();
  if (direction.x != 0) return {direction.x > 0 ? ahead : -ahead, c.y};
  return {c.x, direction.y > 0 ? ahead : -ahead};
}

const vx::Collider* boxOf(const vx::Object& shell) { return shell.get<vx::Collider>(); }

}  // namespace

vx::Object* firstInSight(vx::Object& viewer, vx::Vec2 origin, vx::Vec2 direction, float range) {
  auto* physics = viewer.world().findService<vx::Physics>();
  if (!physics) return nullptr;
  const auto hit = physics->raycast(origin, direction, range, shotMask(*physics));
  return hit ? hit->object : nullptr;
}

std::optional<Impact> firstOnPath(vx::Object& shell, vx::Vec2 direction, float travel) {
  auto* physics = shell.world().findService<vx::Physics>();
  const vx::Collider* own = boxOf(shell);
  if (!physics || !own || !(travel >= 0)) return std::nullopt;
  const vx::Aabb box = own->bounds();
  const Along self = along(box, direction);
  const float skin = physics->tuning().skin;
  // The box swept over the way, a skin further so that a face it would just touch is seen.
  const vx::Aabb swept = box.merged(box.translated(direction * (travel + 2 * skin)));
  const auto found = physics->overlapBox(swept.centre(), swept.size(), meetMask(*physics, shell.layer()));
  std::optional<Impact> first;
  float nearest = 0;
  for (vx::Collider* c : found) {
    if (&c->object() == &shell) continue;
    const Along other = along(c->bounds(), direction);
    if (other.front <= self.back + skin) continue;  // behind: the tank that fired it
    const float face = std::max(other.back, self.back);
    if (!first || face < nearest) {
      nearest = face;
      first = Impact{pointAt(box, direction, face), &c->object()};
    }
  }
  return first;
}

std::optional<ShellMeeting> firstShellMet(vx::Object& shell, vx::Vec2 direction, float travel) {
  auto* physics = shell.world().findService<vx::Physics>();
  const vx::Collider* own = boxOf(shell);
  if (!physics || !own || !(travel > 0)) return std::nullopt;
  const uint32_t shells = physics->layerMask({kPlayerShellLayer, kBotShellLayer}) & meetMask(*physics, shell.layer());
  if (shells == 0) return std::nullopt;
  const vx::Aabb box = own->bounds();
  const Along self = along(box, direction);
  const float skin = physics->tuning().skin;
  // Far enough for a shell as fast as this one; a faster one finds this one from its side.
  const vx::Aabb swept = box.merged(box.translated(direction * (2 * travel + 2 * skin)));
  const auto found = physics->overlapBox(swept.centre(), swept.size(), shells, true);
  std::optional<ShellMeeting> first;
  float nearest = 0;
  for (vx::Collider* c : found) {
    vx::Object& other = c->object();
    if (&other == &shell || other.isDestroyed()) continue;
    const vx::Vec2 v = velocityOf(other) * vx::Time::fixedDeltaTime;
    const float approach = -(v.x * direction.x + v.y * direction.y);
    // Head on only: one flying across the line or away meets this one, if at all, by touching.
    if (!(approach > 0) || v.x * direction.y - v.y * direction.x != 0) continue;
    const float gap = along(c->bounds(), direction).back - self.front;
    if (gap < 0 || gap > travel + approach + 2 * skin) continue;  // touching already, or apart after the step
    const float face = self.front + travel * std::min(1.0f, gap / (travel + approach));
    if (!first || face < nearest) {
      nearest = face;
      first = ShellMeeting{{pointAt(box, direction, face), &other}, pointAt(c->bounds(), direction, face)};
    }
  }
  return first;
}

vx::Vec2 impactWith(vx::Object& shell, const vx::Collider& other, vx::Vec2 direction) {
  const vx::Collider* own = boxOf(shell);
  if (!own) return shell.position().xy();
  const vx::Aabb box = own->bounds();
  const Along self = along(box, direction);
  const float face = std::clamp(along(other.bounds(), direction).back, self.back, self.front);
  return pointAt(box, direction, face);
}

}  // namespace battle_physics
