// The physics world's queries: ray casts and box overlaps. Box2D's tree finds the static
// colliders and the bodies moving by velocity; position-driven bodies are looked at here.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Physics.h"

namespace vx {

using namespace physics_detail;

namespace {

// Entry distance of a ray into a box (slab test), with the face's normal.
bool rayEntersBox(const Aabb& box, Vec2 origin, Vec2 dir, float maxDistance, float& distance, Vec2& normal) {
  float tMin = 0, tMax = maxDistance;
  Vec2 n{};
  const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y};
  const float lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis], t2 = (hi[axis] - o[axis]) / d[axis];
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tMin) {
      tMin = t1;
      n = axis == 0 ? Vec2{sign, 0} : Vec2{0, sign};
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  distance = tMin;
  normal = n;
  return true;
}

}  // namespace

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) const {
  const float length = direction.length();
  if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return std::nullopt;
  const Vec2 dir{direction.x / length, direction.y / length};

  struct Cast final : b2RayCastCallback {
    Vec2 origin, dir;
    float maxDistance, skin;
    uint32_t mask;
    std::optional<RayHit> best;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float) override {
      if (!consider(colliderOf(f))) return -1;
      // Box2D sees boxes a skin smaller: keep looking a little past the best hit.
      return std::min(1.0f, (best->distance + 2 * skin) / maxDistance);
    }
    bool consider(Collider* c) {
      if (c->isTrigger() || !(mask & (1u << layerOf(c->object()))) || !present(*c)) return false;
      const Aabb& box = c->bounds();
      if (box.contains(origin)) return false;
      float distance;
      Vec2 normal;
      if (!rayEntersBox(box, origin, dir, maxDistance, distance, normal)) return false;
      if (!best || distance < best->distance || (distance == best->distance && c->serial_ < best->collider->serial_))
        best = RayHit{c, &c->object(), origin + dir * distance, normal, distance};
      return true;
    }
  } cast;
  cast.origin = origin;
  cast.dir = dir;
  cast.maxDistance = maxDistance;
  cast.skin = tuning_.skin;
  cast.mask = layerMask;
  b2_->RayCast(&cast, toMetres(origin), toMetres(origin + dir * maxDistance));
  // Bodies farther than the nearest static hit cannot be nearer: only the ray's way up to it
  // is looked along (a sight line across the map ends at the first wall).
  const Vec2 end = origin + dir * (cast.best ? std::min(maxDistance, cast.best->distance + 2 * tuning_.skin) : maxDistance);
  const Aabb path{{std::min(origin.x, end.x), std::min(origin.y, end.y)}, {std::max(origin.x, end.x), std::max(origin.y, end.y)}};
  for (const Body* b : grid_.around(path))  // position-driven bodies are not in Box2D's tree
    if (b->positionDriven())
      for (Collider* c : b->colliders_) cast.consider(c);
  return cast.best;
}

std::vector<Collider*> Physics::overlapBox(Vec2 center, Vec2 size, uint32_t layerMask, bool includeTriggers) const {
  const Aabb box = Aabb::around(center, size * 0.5f);
  const float skin = tuning_.skin;
  found_.clear();
  Gather gather(found_);
  b2_->QueryAABB(&gather, toMetres(box.expanded(skin)));
  std::vector<Collider*> out;
  auto consider = [&](Collider* c) {
    if (c->trigger_ && !includeTriggers) return;
    if (!(layerMask & (1u << layerOf(c->object()))) || !present(*c)) return;
    if (overlaps(box, c->world_, skin)) out.push_back(c);
  };
  for (Collider* c : found_) consider(c);
  for (const Body* b : grid_.around(box))  // position-driven bodies are not in Box2D's tree
    if (b->positionDriven() && overlaps(box, b->bounds_, skin))
      for (Collider* c : b->colliders_) consider(c);
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  return out;
}

}  // namespace vx
