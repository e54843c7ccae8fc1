#pragma once
// Colliders give an object a shape in the physics world. A solid one blocks the swept moves of
// bodies whose layers meet it and reports onContact when it starts touching another solid; a
// trigger blocks nothing and reports onTriggerEnter / onTriggerExit.
//
// A collider moves with the nearest Body on its object or up its parents; with none it is
// static on its own (tiles, walls, pick-ups). Its layer is its own object's layer. Shapes
// follow the object's position, rotation and scale; rotations other than quarter turns use
// the rotated box's bounds.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/PoseKey.h"

class b2Fixture;

namespace vx {

class Body;
class Physics;

class Collider : public Component {
 public:
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // Centre of the shape in its object's space.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  // Full size of the shape in its object's space, before the object's scale and rotation.
  virtual Vec2 size() const = 0;

  // The Body this collider moves with; nullptr while it is static (or out of the world).
  Body* body() const { return owner_; }
  // Whether it takes part now: attached, on an active object, not destroyed.
  bool inWorld() const { return fixture_ != nullptr; }
  // World-space bounds as the physics world has them (updated by every step and move).
  const Aabb& bounds() const { return world_; }

 protected:
  Collider(Vec2 offset, bool trigger) : trigger_(trigger), offset_(offset) {}
  // Subclasses call this when their shape changes.
  void shapeChanged();

  void attached() override;
  void activeChanged(bool active) override;
  void detached() override;

 private:
  friend class Physics;
  friend class Body;
  friend class PairTracker;
  friend class ContactEvents;

  // The fields queries and sweeps read for every neighbour come first, together.
  Aabb world_;
  b2Fixture* fixture_ = nullptr;
  Body* owner_ = nullptr;        // set while on a body; static colliders share one ground body
  uint64_t serial_ = 0;          // creation order, for a stable event order
  int layer_ = 0;                // as last given to the physics world
  bool trigger_;
  Vec2 offset_;
  Physics* physics_ = nullptr;
  size_t looseIndex_ = 0;        // place in the list of static colliders
  Aabb local_;                   // relative to the owner's origin (body or own object), world units
  PoseKey pose_;
  uint64_t seenChanges_ = kUnseen;  // its object's change count when pose_ last looked
  static constexpr uint64_t kUnseen = ~uint64_t{0};
};

// How a box collider is made: add<vx::BoxCollider>(vx::BoxColliderDef{.size = s, .trigger = true}).
struct BoxColliderDef {
  Vec2 size{1, 1};  // full size in its object's space
  Vec2 offset{};    // centre in its object's space
  bool trigger = false;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const BoxColliderDef& def = {}) : Collider(def.offset, def.trigger), size_(def.size) {}
  Vec2 size() const override { return size_; }
  void setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
  }

 private:
  Vec2 size_;
};

}  // namespace vx
