#pragma once
// The pairs the engine tracks itself, for position-driven bodies (tanks) that Box2D does not
// see: what such a body touches (solids) or overlaps (a trigger) among static colliders, and
// among other bodies when either of the two moved. Changes become events: a pair that begins
// is a contact or a trigger enter, one that ends a trigger exit.
#include <span>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/ContactEvents.h"

namespace vx {

class BodyGrid;
class Collider;
class LayerMatrix;
struct PhysicsTuning;

class PairTracker {
 public:
  PairTracker(const LayerMatrix& layers, const PhysicsTuning& tuning, ContactEvents& events)
      : layers_(layers), tuning_(tuning), events_(events) {
    moved_.reserve(128);
  }

  // A position-driven body's pairs with static colliders, given the colliders around it.
  void refreshStatic(Body& b, std::span<Collider* const> around);
  // The pairs between bodies (at least one position-driven) of every body marked as moved
  // (Body::pairsMoved_), which are then unmarked. `grid` holds the live moving bodies.
  void updateBodies(std::span<Body* const> bodies, const BodyGrid& grid);
  // A collider leaves the world: its pairs end. `bodies`: every body, for a static collider.
  void drop(const Collider& c, std::span<Body* const> bodies);
  // A body leaves the world (or Box2D takes it over, or gives it back): all its pairs end.
  void drop(Body& b);

 private:
  bool pairOf(Collider* x, Collider* y, ColliderPair& out) const;
  void diff(std::vector<ColliderPair>& had, std::vector<ColliderPair>& has);

  const LayerMatrix& layers_;
  const PhysicsTuning& tuning_;
  ContactEvents& events_;
  std::vector<ColliderPair> bodyPairs_;  // between bodies, at least one position-driven
  // Scratch space, kept between steps.
  std::vector<ColliderPair> had_, has_;
  std::vector<Body*> moved_;
};

}  // namespace vx
