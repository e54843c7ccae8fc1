#pragma once
// A body makes its object and the colliders under it move as one in the physics world.
//
//   Static     never moves by itself; moving the object moves it (no sweep)
//   Dynamic    position set by code is swept (stops flush at solids whose layers meet it);
//              velocity is integrated by Box2D and stops at static solids. Never rotates.
//   Kinematic  position set by code is swept like Dynamic; velocity passes through everything
//
// Tanks: set the object's position every frame. Shells: set a velocity once. Respawns and
// parking off the map: teleport(), which does not sweep. A body with a velocity passes into
// bodies moved by position (it reports the contact or trigger, it pushes nothing); a body moved
// by position stops at it like at any solid.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/BodyGrid.h"

class b2Body;

namespace vx {

class Collider;
class Physics;

enum class BodyKind { Static, Dynamic, Kinematic };

// How a body is made: add<vx::Body>(vx::BodyDef{.kind = vx::BodyKind::Static}).
struct BodyDef {
  BodyKind kind = BodyKind::Dynamic;
};

// Two colliders that touch or overlap, by serial (first < second). Any collider in a pair is in
// the world: leaving it removes its pairs.
struct ColliderPair {
  uint64_t first, second;
  Collider* a;  // serial first
  Collider* b;
  bool trigger;  // either is a trigger: it is an overlap with an enter and an exit
  bool operator<(const ColliderPair& o) const { return first != o.first ? first < o.first : second < o.second; }
};

class Body : public Component {
 public:
  explicit Body(const BodyDef& def = {}) : kind_(def.kind) {}

  BodyKind kind() const { return kind_; }
  // World units per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Puts the object (and this body) at a world position at once, through anything in the way.
  void teleport(Vec3 position);
  // The colliders moving with this body, in the order they joined.
  const std::vector<Collider*>& colliders() const { return colliders_; }

 protected:
  void attached() override;
  void activeChanged(bool active) override;
  void detached() override;

 private:
  friend class Physics;
  friend class PairTracker;
  friend class BodyGrid;

  // Moved by setting its position (zero velocity), not by Box2D.
  bool positionDriven() const { return kind_ != BodyKind::Static && velocity_ == Vec2{}; }

  BodyKind kind_;
  Vec2 velocity_;                  // as asked for: zero means position-driven (not in Box2D)
  Physics* physics_ = nullptr;
  b2Body* body_ = nullptr;
  Vec2 resolved_;                  // where the physics world has the object, world units
  Vec2 stepStart_;                 // Box2D position before a step, metres
  Aabb bounds_;                    // of all its colliders, world units
  bool live_ = false;              // attached, active and not destroyed
  bool pairsDirty_ = true;         // its colliders changed: recheck what they touch
  bool pairsMoved_ = false;        // recheck its pairs with other bodies at the end of this pass
  uint64_t joinOrder_ = 0;         // when it joined the physics world: the sweep order
  uint64_t seenChanges_ = 0;       // its object's change count when last synced
  bool inGrid_ = false;            // filed in the grid of moving bodies, under gridCells_
  BodyGrid::Cells gridCells_;
  std::vector<Collider*> colliders_;
  // What this body's colliders touch (solids) or overlap (a trigger) among static colliders,
  // sorted by serials. Box2D does not see position-driven bodies; the engine tracks these.
  std::vector<ColliderPair> pairs_;
};

}  // namespace vx
