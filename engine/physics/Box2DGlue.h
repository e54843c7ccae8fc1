#pragma once
// Inside engine/physics only: the scale between world units and Box2D's metres, and the
// small adapters every part of the physics world shares.
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Collider.h"

namespace vx::physics_detail {

// Box2D's tolerances (0.005 m linear slop, 0.01 m polygon skin) suit objects of metres; one
// world unit is 10 metres inside Box2D.
inline constexpr float kMetresPerUnit = 10.0f;

inline b2Vec2 toMetres(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vec2 toUnits(b2Vec2 v) { return {v.x / kMetresPerUnit, v.y / kMetresPerUnit}; }
inline b2AABB toMetres(const Aabb& box) {
  b2AABB out;
  out.lowerBound = toMetres(box.min);
  out.upperBound = toMetres(box.max);
  return out;
}
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);  // Box2D has no const getter
}
// A collider leaves the world as soon as its object is inactive, so in the world and not
// destroyed is the same as usable, without walking up the parents.
inline bool present(const Collider& c) { return c.inWorld() && !c.object().isDestroyed(); }

// Object::layer() is 0..31; others count as 0.
inline int layerOf(const Object& o) {
  const int l = o.layer();
  return l < 0 || l >= 32 ? 0 : l;
}

// Collects the colliders of the fixtures a Box2D query reports.
struct Gather final : b2QueryCallback {
  explicit Gather(std::vector<Collider*>& into) : out(into) {}
  bool ReportFixture(b2Fixture* f) override {
    out.push_back(colliderOf(f));
    return true;
  }
  std::vector<Collider*>& out;
};

// Boxes within `skin` of each other (touching, overlapping, or corners meeting).
inline bool near(const Aabb& a, const Aabb& b, float skin) {
  return a.min.x <= b.max.x + skin && b.min.x <= a.max.x + skin && a.min.y <= b.max.y + skin && b.min.y <= a.max.y + skin;
}

}  // namespace vx::physics_detail
