#pragma once
// The physics world: bodies, colliders, triggers, ray casts and the layer matrix, on Box2D 2.4.
// Reach it as world.service<vx::Physics>().
//
// Step. fixedStep runs once per Time::fixedDeltaTime (1/60 s of game time): twice a frame at
// 30 fps, not at all while the time scale is 0. Each step:
//   1. sync: objects destroyed since the last step leave the world (static colliders are
//      checked once a frame; until then every query, sweep and event already ignores them);
//      colliders whose object moved, turned, scaled or changed layer are updated; a Dynamic or
//      Kinematic body whose object was moved by code makes a swept, axis-aligned move of its
//      solid boxes (x, then y) that stops flush at the solids of layers it meets, and the object
//      is put where it stopped
//   2. Box2D steps: velocities are integrated; trigger and contact changes are only noted
//   3. objects of bodies moved by velocity follow their bodies
//   4. the noted events are delivered, ordered by the two colliders' creation order:
//      onTriggerEnter / onTriggerExit (a trigger and any collider whose layers meet, triggers
//      included) and onContact (two solids start touching), to the behaviours of both
//      colliders' objects and of the objects of the bodies they belong to. An event is skipped
//      when either object is gone, destroyed or inactive by the time it comes up.
// Moves made by code during a frame are swept again at the end of the frame (lateFrame), so a
// tank pushed into a wall is never drawn inside it. Moves made while an object is inactive,
// and teleports, are not swept. Static colliders (no Body, or a Static one) never meet one
// another.
//
// Who finds what. Box2D holds the static colliders (on one ground body) and the bodies moving
// by velocity (shells): their motion, their stop at static solids, their events among
// themselves, and ray casts. A body moved by setting its position (a tank) stays out of Box2D's
// broad phase (re-inserting thirty tanks a frame among the walls they slide along cost ten
// times the frame budget); the sweep that moves it also finds, with the same exact boxes, what
// it touches or overlaps, and its pairs with other bodies are checked when either moves.
// Both give the same events.
//
// Scale. Positions and sizes are world units (a tile is 0.24, a tank 0.48). Inside Box2D one
// world unit is 10 metres; nothing outside engine/physics sees metres. Box2D caps velocity at
// 0.2 world units a step (12 units a second). Boxes closer than the tuning's skin count as
// touching, not overlapping (PhysicsTuning.h).
//
// Layers. Object::layer() is 0..31 (others count as 0). Two colliders interact (contacts,
// trigger events, blocking) only if their layers meet (LayerMatrix.h).
//
// Parts: LayerMatrix (which layers meet), PairTracker (the pairs of position-driven bodies),
// ContactEvents (noting and delivering events), the queries (Queries.cpp), Sweep (the swept move),
// BodyGrid (the moving bodies by place, for everything that looks for bodies near a box).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PoseKey.h"
#include "engine/physics/Sweep.h"

class b2World;
class b2Body;
class b2Fixture;
class b2PolygonShape;

namespace vx {

class Object;
class World;

struct RayHit {
  Collider* collider = nullptr;
  Object* object = nullptr;  // the collider's object
  Vec2 point;                // world units
  Vec2 normal;               // of the face hit, pointing back at the ray
  float distance = 0;        // from the origin, world units
};

class Physics : public Service {
 public:
  ServicePhase phase() const override { return ServicePhase::Physics; }
  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // --- tuning (set it before building colliders; changing it later reshapes them all) ---
  void setTuning(const PhysicsTuning& tuning);
  const PhysicsTuning& tuning() const { return tuning_; }

  // --- layers (LayerMatrix.h) ---
  const LayerMatrix& layers() const { return layers_; }
  void setLayerNames(const std::vector<std::string>& names) { layers_.setNames(names); }
  int layer(std::string_view name) const { return layers_.layer(name); }
  const std::string& layerName(int layer) const { return layers_.name(layer); }
  uint32_t layerMask(std::initializer_list<std::string_view> names) const { return layers_.mask(names); }
  bool layersMeet(int a, int b) const { return layers_.meet(a, b); }
  void setLayersMeet(int a, int b, bool meet);
  // The layer file (format in LayerMatrix.h); false (logged, nothing changed) if malformed.
  bool loadLayers(const nlohmann::json& data);

  // --- queries (they see the world as of the last step or move) ---
  // The first solid collider on the ray whose layer is in the mask. Triggers and colliders
  // that contain the origin are ignored. `direction` need not be unit length.
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask = kAllLayers) const;
  // Colliders overlapping the box (by more than the skin), in creation order. Solids only unless
  // includeTriggers.
  std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, uint32_t layerMask = kAllLayers,
                                    bool includeTriggers = false) const;

  // --- frame loop ---
  void fixedStep(World& world, float dt) override;
  void lateFrame(World& world) override;

  // Counts for tests and tuning.
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int staticColliderCount() const { return static_cast<int>(loose_.size()); }

 private:
  friend class Body;
  friend class Collider;
  class Listener;

  // Component hooks.
  void addBody(Body& b);
  void removeBody(Body& b);
  void bodyActiveChanged(Body& b, bool active);
  void teleport(Body& b, Vec3 position);
  void setVelocity(Body& b, Vec2 velocity);
  Vec2 velocity(const Body& b) const;
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c, bool rebuild);

  // Building and tearing down Box2D parts.
  void build(Collider& c);
  void unbuild(Collider& c);
  void destroyBody(Body& b);
  Body* nearestBody(const Collider& c) const;
  void applyShape(Collider& c, const Aabb& box);
  void shapeFor(const Collider& c, const Aabb& local, b2PolygonShape& shape) const;
  void placeColliders(Body& b);
  void regrid(Body& b);

  // The step.
  void syncStatics();
  void syncBodies();
  void syncBody(Body& b);
  bool unchangedSinceSync(const Body& b) const;
  Vec2 sweep(Body& b, Vec2 from, Vec2 to);
  void followBodies();

  // What a position-driven body touches among statics. `haveQuery`: found_ already holds the
  // colliders around it (from its sweep).
  void refreshStaticPairs(Body& b, bool haveQuery);

  void refilterAll();
  bool shouldCollide(const b2Fixture* a, const b2Fixture* b) const;
  static bool inBox2D(const Body& b) { return !b.positionDriven(); }
  static bool isDynamic(const Collider& c);
  World* world_;
  PhysicsTuning tuning_;
  LayerMatrix layers_;
  ContactEvents events_;
  PairTracker pairs_{layers_, tuning_, events_};
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<b2World> b2_;
  b2Body* ground_ = nullptr;         // holds every static collider's fixture, at world coordinates
  std::vector<Body*> bodies_;        // in the order they joined: the sweep order
  uint64_t nextJoin_ = 1;
  BodyGrid grid_;                    // the live moving bodies, by place
  struct StaticEntry {
    Collider* collider;
    const Object* object;
    uint64_t seenChanges;  // the object's change count when last looked at
    int layer;
  };
  std::vector<StaticEntry> loose_;   // colliders static on their own
  bool staticsChanged_ = true;       // a static collider came, went or moved: bodies recheck
  int64_t staticsCheckedFrame_ = -1;
  uint64_t nextSerial_ = 1;
  // Scratch space for queries and sweeps, kept to spare allocations.
  mutable std::vector<Collider*> found_;
  std::vector<Collider*> slipFound_;  // the wider look of a blocked sweep
  std::vector<Aabb> movers_;
  std::vector<int> moverLayers_;
  std::vector<SweepObstacle> obstacles_;
};

}  // namespace vx
