#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DGlue.h"

namespace vx {

using namespace physics_detail;

namespace {

// Solid boxes are built a little smaller and rounded by Box2D's polygon skin so that their
// outer edge lies half a linear slop outside the true box: flush solids always touch (so
// onContact is reliable) yet never count as penetrating (so Box2D pushes nothing apart).
constexpr float kSolidInset = b2_polygonRadius - 0.5f * b2_linearSlop;  // metres
constexpr float kMinHalf = 0.0001f;  // metres
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool usable(const Object& o) { return !o.isDestroyed() && o.activeInHierarchy(); }

}  // namespace

// Box2D calls in here during its step (and when fixtures go): everything is only noted.
class Physics::Listener final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics& physics) : physics_(physics) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return physics_.shouldCollide(a, b); }
  void BeginContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    physics_.events_.note(a->IsSensor() || b->IsSensor() ? ContactEvents::Kind::TriggerEnter : ContactEvents::Kind::Contact,
                          colliderOf(a), colliderOf(b));
  }
  void EndContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) physics_.events_.note(ContactEvents::Kind::TriggerExit, colliderOf(a), colliderOf(b));
  }
  // Box2D pushes only a Dynamic body off static solids (a shell meeting a wall). Tanks are
  // kept out of walls by the sweep, and bodies never push one another.
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    c->SetEnabled(pushes(c->GetFixtureA(), c->GetFixtureB()) || pushes(c->GetFixtureB(), c->GetFixtureA()));
  }

 private:
  static bool pushes(const b2Fixture* mover, const b2Fixture* other) {
    return other->GetBody()->GetType() == b2_staticBody && Physics::isDynamic(*colliderOf(mover));
  }
  Physics& physics_;
};

Physics::Physics(World& world)
    : world_(&world), listener_(std::make_unique<Listener>(*this)), b2_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  b2_->SetContactListener(listener_.get());
  b2_->SetContactFilter(listener_.get());
  b2_->SetAllowSleeping(false);
  b2BodyDef ground;
  ground_ = b2_->CreateBody(&ground);
  // Room for a battle's neighbourhoods up front: the lists only ever grow, never mid-battle.
  found_.reserve(256);
  slipFound_.reserve(256);
}

Physics::~Physics() {
  // The world removes every object before its services; this only guards odd orders.
  for (Body* b : bodies_) {
    for (Collider* c : b->colliders_) {
      c->physics_ = nullptr;
      c->fixture_ = nullptr;
      c->owner_ = nullptr;
    }
    b->physics_ = nullptr;
    b->body_ = nullptr;
  }
  for (const StaticEntry& e : loose_) {
    Collider* c = e.collider;
    c->physics_ = nullptr;
    c->fixture_ = nullptr;
  }
}

bool Physics::isDynamic(const Collider& c) { return c.owner_ && c.owner_->kind_ == BodyKind::Dynamic; }

bool Physics::shouldCollide(const b2Fixture* a, const b2Fixture* b) const {
  return layers_.meet(colliderOf(a)->layer_, colliderOf(b)->layer_);
}

// ---------------------------------------------------------------- layers and tuning

void Physics::setLayersMeet(int a, int b, bool meet) {
  layers_.setMeet(a, b, meet);
  refilterAll();
}

bool Physics::loadLayers(const nlohmann::json& data) {
  if (!layers_.load(data)) return false;
  refilterAll();
  return true;
}

void Physics::setTuning(const PhysicsTuning& tuning) {
  tuning_ = tuning;
  // Triggers are built a skin smaller: every shape is made again.
  for (b2Body* body = b2_->GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      const Collider& c = *colliderOf(f);
      shapeFor(c, c.owner_ ? c.local_ : c.world_, *static_cast<b2PolygonShape*>(f->GetShape()));
    }
    body->SetTransform(body->GetPosition(), 0);  // refreshes its broad-phase boxes
  }
  staticsChanged_ = true;
  for (Body* b : bodies_) b->pairsDirty_ = true;
}

void Physics::refilterAll() {
  for (b2Body* body = b2_->GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ---------------------------------------------------------------- bodies

void Physics::addBody(Body& b) {
  if (b.body_) return;
  Object& o = b.object();
  b2BodyDef def;
  def.type = b.kind_ == BodyKind::Static ? b2_staticBody : b2_dynamicBody;
  def.fixedRotation = true;
  def.allowSleep = false;
  def.bullet = b.kind_ == BodyKind::Dynamic;
  b.resolved_ = o.position().xy();
  def.position = toMetres(b.resolved_);
  if (b.kind_ != BodyKind::Static) def.linearVelocity = toMetres(b.velocity_);
  // Box2D holds the static colliders and the bodies moved by velocity. A position-driven body
  // (a tank) stays out of its broad phase: re-inserting every tank every frame among hundreds
  // of wall contacts cost ten times the frame budget, and the sweep already has what it touches.
  def.enabled = inBox2D(b);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b.body_ = b2_->CreateBody(&def);
  b.live_ = true;
  b.pairsDirty_ = true;
  b.bounds_ = Aabb::around(b.resolved_, {});
  b.pairs_.reserve(16);  // room for what a tank touches, made now rather than mid-battle
  b.joinOrder_ = nextJoin_++;
  b.seenChanges_ = Collider::kUnseen;
  bodies_.push_back(&b);
  regrid(b);
  // Colliders below that were static, or on a body farther up, now move with this one.
  for (Collider* c : o.getAllInChildren<Collider>())
    if (c->fixture_ && c->owner_ != &b && nearestBody(*c) == &b) {
      unbuild(*c);
      build(*c);
    }
}

void Physics::removeBody(Body& b) {
  destroyBody(b);
  std::erase(bodies_, &b);
}

void Physics::destroyBody(Body& b) {
  if (!b.body_) return;
  pairs_.drop(b);
  auto colliders = std::move(b.colliders_);
  b.colliders_.clear();
  for (Collider* c : colliders) {
    c->fixture_ = nullptr;  // Box2D destroys them with the body
    c->owner_ = nullptr;
  }
  b2_->DestroyBody(b.body_);
  b.body_ = nullptr;
  b.live_ = false;
  regrid(b);
  if (b.kind_ == BodyKind::Static) staticsChanged_ = true;
  // Any that live on move to the next body up, or stand alone.
  for (Collider* c : colliders) build(*c);
}

void Physics::bodyActiveChanged(Body& b, bool active) {
  if (!b.body_) return;
  b.live_ = active;
  if (b.kind_ == BodyKind::Static) staticsChanged_ = true;
  if (!active) {
    pairs_.drop(b);
    b.body_->SetEnabled(false);
    regrid(b);
    return;
  }
  // Moves made while it was inactive are not swept.
  b.resolved_ = b.object().position().xy();
  b.body_->SetTransform(toMetres(b.resolved_), 0);
  b.body_->SetEnabled(inBox2D(b));
  placeColliders(b);
  b.pairsDirty_ = true;
}

void Physics::teleport(Body& b, Vec3 position) {
  if (!finite(position.xy())) {
    log::warn("physics: '", b.object().name(), "' cannot jump to a position that is not a number");
    return;
  }
  b.object().setPosition(position);
  if (!b.body_) return;
  b.resolved_ = b.object().position().xy();
  b.body_->SetTransform(toMetres(b.resolved_), 0);
  placeColliders(b);
  b.pairsDirty_ = true;
  if (b.kind_ == BodyKind::Static) staticsChanged_ = true;
}

void Physics::setVelocity(Body& b, Vec2 velocity) {
  if (!finite(velocity)) {
    log::warn("physics: '", b.object().name(), "' was given a velocity that is not a number; it stands");
    velocity = {};
  }
  const bool was = inBox2D(b);
  b.velocity_ = velocity;
  if (!b.body_ || b.kind_ == BodyKind::Static) return;
  b.body_->SetLinearVelocity(toMetres(velocity));
  if (was == inBox2D(b) || !b.live_) return;
  // It moves into Box2D (or out of it): what it touches is found anew there (or here).
  pairs_.drop(b);
  b.pairsDirty_ = true;
  b.body_->SetTransform(toMetres(b.resolved_), 0);
  b.body_->SetEnabled(!was);
  b.body_->SetLinearVelocity(toMetres(velocity));
}

Vec2 Physics::velocity(const Body& b) const { return b.body_ ? toUnits(b.body_->GetLinearVelocity()) : b.velocity_; }

void Physics::placeColliders(Body& b) {
  bool first = true;
  for (Collider* c : b.colliders_) {
    c->world_ = c->local_.translated(b.resolved_);
    b.bounds_ = first ? c->world_ : b.bounds_.merged(c->world_);
    first = false;
  }
  if (first) b.bounds_ = Aabb::around(b.resolved_, {});
  regrid(b);
}

void Physics::regrid(Body& b) { grid_.place(b, b.body_ && b.live_ && b.kind_ != BodyKind::Static); }

// ---------------------------------------------------------------- colliders

namespace {
// The collider's box in world units, relative to the world position `origin` of `originObject`.
Aabb boxOf(const Collider& c, const Object& originObject, Vec2 origin) {
  const Object& o = c.object();
  const Mat3 l = o.worldLinear();
  const Vec2 half = c.size() * 0.5f;
  const Vec3 offset = l * Vec3(c.offset().x, c.offset().y, 0);
  Vec2 centre = offset.xy();
  if (&o != &originObject) {  // on a child of the body: through its own position
    const Vec3 p = o.position();
    centre = {p.x + offset.x - origin.x, p.y + offset.y - origin.y};
  }
  const Vec2 extent{std::fabs(l(0, 0)) * half.x + std::fabs(l(0, 1)) * half.y,
                    std::fabs(l(1, 0)) * half.x + std::fabs(l(1, 1)) * half.y};
  return Aabb::around(centre, extent);
}

b2PolygonShape& shapeOf(b2Fixture* f) { return *static_cast<b2PolygonShape*>(f->GetShape()); }
}  // namespace

// Triggers are sharp-cornered and a skin smaller, so a collider flush beside one is not in it.
void Physics::shapeFor(const Collider& c, const Aabb& local, b2PolygonShape& shape) const {
  const Vec2 half = local.half();
  const float inset = c.isTrigger() ? tuning_.skin * kMetresPerUnit : kSolidInset;
  shape.SetAsBox(std::max(half.x * kMetresPerUnit - inset, kMinHalf), std::max(half.y * kMetresPerUnit - inset, kMinHalf),
                 toMetres(local.centre()), 0);
  shape.m_radius = c.isTrigger() ? 0.0f : b2_polygonRadius;
}

void Physics::addCollider(Collider& c) {
  c.serial_ = nextSerial_++;
  build(c);
}

void Physics::removeCollider(Collider& c) { unbuild(c); }

void Physics::colliderChanged(Collider& c, bool rebuild) {
  if (!c.fixture_) return;
  if (rebuild) {
    unbuild(c);
    build(c);
    return;
  }
  c.pose_.reset();  // checked again at the next sync; shaped now so queries see it at once
  c.seenChanges_ = Collider::kUnseen;
  if (Body* b = c.owner_) {
    c.local_ = boxOf(c, b->object(), b->object().position().xy());
    b->pairsDirty_ = true;
    if (b->kind_ == BodyKind::Static) staticsChanged_ = true;
    placeColliders(*b);
    applyShape(c, c.local_);
  } else {
    const Vec2 at = c.object().position().xy();
    c.local_ = boxOf(c, c.object(), at);
    c.world_ = c.local_.translated(at);
    staticsChanged_ = true;
    applyShape(c, c.world_);
  }
}

Body* Physics::nearestBody(const Collider& c) const {
  for (const Object* o = &c.object(); o; o = o->parent())
    for (const auto& component : o->components())
      if (auto* b = dynamic_cast<Body*>(component.get()); b && b->body_) return b;
  return nullptr;
}

void Physics::build(Collider& c) {
  if (c.fixture_ || !c.physics_) return;
  const Object& o = c.object();
  if (!usable(o)) return;
  c.layer_ = layerOf(o);
  c.pose_.reset();
  c.seenChanges_ = Collider::kUnseen;
  b2PolygonShape shape;
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = c.trigger_;
  def.density = 1;
  def.friction = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  if (Body* owner = nearestBody(c)) {
    const Object& bo = owner->object();
    c.owner_ = owner;
    c.local_ = boxOf(c, bo, bo.position().xy());
    c.pose_.changed(o, &bo);
    shapeFor(c, c.local_, shape);
    c.fixture_ = owner->body_->CreateFixture(&def);
    owner->colliders_.push_back(&c);
    placeColliders(*owner);
    owner->pairsDirty_ = true;
    if (owner->kind_ == BodyKind::Static) staticsChanged_ = true;
    return;
  }
  const Vec2 at = o.position().xy();
  c.local_ = boxOf(c, o, at);
  c.world_ = c.local_.translated(at);
  shapeFor(c, c.world_, shape);  // the ground body sits at the origin
  c.fixture_ = ground_->CreateFixture(&def);
  c.looseIndex_ = loose_.size();
  loose_.push_back({&c, &o, o.changeCount(), c.layer_});
  staticsChanged_ = true;
}

void Physics::unbuild(Collider& c) {
  if (!c.fixture_) return;
  pairs_.drop(c, bodies_);
  if (Body* b = c.owner_) {
    if (b->body_) b->body_->DestroyFixture(c.fixture_);
    std::erase(b->colliders_, &c);
    placeColliders(*b);
    if (b->kind_ == BodyKind::Static) staticsChanged_ = true;
  } else {
    ground_->DestroyFixture(c.fixture_);
    loose_[c.looseIndex_] = loose_.back();
    loose_[c.looseIndex_].collider->looseIndex_ = c.looseIndex_;
    loose_.pop_back();
  }
  c.fixture_ = nullptr;
  c.owner_ = nullptr;
}

// `box` is the shape relative to its Box2D body: the body's origin, or the world for the ground.
void Physics::applyShape(Collider& c, const Aabb& box) {
  shapeFor(c, box, shapeOf(c.fixture_));
  b2Body* body = c.fixture_->GetBody();
  body->SetTransform(body->GetPosition(), 0);  // refreshes its broad-phase boxes
}

// ---------------------------------------------------------------- the step

void Physics::fixedStep(World&, float dt) {
  syncStatics();
  syncBodies();
  for (Body* b : bodies_)
    if (b->body_) b->stepStart_ = {b->body_->GetPosition().x, b->body_->GetPosition().y};
  b2_->Step(dt, kVelocityIterations, kPositionIterations);
  followBodies();
  events_.deliver();
}

void Physics::lateFrame(World&) { syncBodies(); }

// Static colliders are checked once a frame, at its first step: they seldom move, and until
// then a destroyed or deactivated one is already ignored by every query, sweep and event.
void Physics::syncStatics() {
  if (world_->time().frameCount == staticsCheckedFrame_) return;
  staticsCheckedFrame_ = world_->time().frameCount;
  bool moved = false;
  // A flat list holding each object and its change count: hundreds of tiles are walked without
  // touching their colliders. An object's count goes up when it or a parent moves, turns,
  // scales, changes parent or layer, so an equal count means nothing to do.
  for (size_t i = 0; i < loose_.size();) {
    StaticEntry& e = loose_[i];
    const Object& o = *e.object;
    if (o.isDestroyed()) {  // leaves now rather than at the end of the frame
      unbuild(*e.collider);  // the last one takes its place
      continue;
    }
    if (o.changeCount() == e.seenChanges) {
      ++i;
      continue;
    }
    e.seenChanges = o.changeCount();
    Collider& c = *e.collider;
    if (const int layer = layerOf(o); layer != e.layer) {
      e.layer = c.layer_ = layer;
      c.fixture_->Refilter();
      staticsChanged_ = true;
    }
    const Vec2 at = o.position().xy();
    c.local_ = boxOf(c, o, at);
    if (const Aabb world = c.local_.translated(at); !(world == c.world_)) {
      c.world_ = world;
      shapeFor(c, world, shapeOf(c.fixture_));
      moved = true;
    }
    ++i;
  }
  if (moved) {
    ground_->SetTransform(b2Vec2(0, 0), 0);  // refreshes the broad-phase boxes
    staticsChanged_ = true;
  }
}

void Physics::syncBodies() {
  // Static bodies first: what they move, the others' sweeps and pairs then see.
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->kind_ == BodyKind::Static) syncBody(*bodies_[i]);
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->kind_ != BodyKind::Static) syncBody(*bodies_[i]);
  staticsChanged_ = false;
  pairs_.updateBodies(bodies_, grid_);
}

// Nothing to sync: neither the body's object nor any collider's changed since the last sync
// (a change count goes up with every move, turn, scale, parent or layer change, and with those
// of a parent), and nothing asks it to look at its pairs again.
bool Physics::unchangedSinceSync(const Body& b) const {
  if (b.pairsDirty_ || b.object().changeCount() != b.seenChanges_) return false;
  if (staticsChanged_ && b.positionDriven()) return false;
  for (const Collider* c : b.colliders_)
    if (c->object().isDestroyed() || c->object().changeCount() != c->seenChanges_) return false;
  return true;
}

void Physics::syncBody(Body& b) {
  if (!b.body_) return;
  Object& o = b.object();
  if (o.isDestroyed()) {
    destroyBody(b);
    return;
  }
  if (!b.live_) return;
  if (unchangedSinceSync(b)) return;
  if (!finite(o.position().xy())) {
    // A broken move never reaches Box2D: the body stays where it was.
    log::warn("physics: '", o.name(), "' was moved to a position that is not a number; put back");
    o.setPosition({b.resolved_.x, b.resolved_.y, std::isfinite(o.position().z) ? o.position().z : 0.0f});
  }
  const Vec3 p = o.position();
  const Vec2 target = p.xy();
  bool reshaped = false;
  for (size_t i = 0; i < b.colliders_.size();) {
    Collider& c = *b.colliders_[i];
    const Object& co = c.object();
    if (co.isDestroyed()) {
      unbuild(c);  // takes it out of b.colliders_
      continue;
    }
    if (co.changeCount() == c.seenChanges_) {
      ++i;
      continue;
    }
    if (const int layer = layerOf(co); layer != c.layer_) {
      c.layer_ = layer;
      c.fixture_->Refilter();
      b.pairsDirty_ = true;
    }
    if (c.pose_.changed(co, &o)) {
      const Aabb local = boxOf(c, o, target);
      if (!(local == c.local_)) {
        c.local_ = local;
        shapeFor(c, local, shapeOf(c.fixture_));
        reshaped = true;
      }
    }
    ++i;
  }
  const bool moved = !(target == b.resolved_);
  bool queried = false;
  if (moved || reshaped) {
    Vec2 to = target;
    if (moved && b.kind_ != BodyKind::Static) {
      to = sweep(b, b.resolved_, target);
      queried = true;
      if (!(to == target)) {
        o.setPosition({to.x, to.y, p.z});
        to = o.position().xy();
      }
    }
    b.resolved_ = to;
    if (inBox2D(b)) b.body_->SetTransform(toMetres(to), 0);
    placeColliders(b);
    if (b.kind_ == BodyKind::Static) staticsChanged_ = true;
  }
  b.seenChanges_ = o.changeCount();
  for (Collider* c : b.colliders_) c->seenChanges_ = c->object().changeCount();
  if (b.kind_ == BodyKind::Static) return;
  const bool dirty = b.pairsDirty_ || moved || reshaped;
  b.pairsDirty_ = false;
  if (b.positionDriven() && (dirty || staticsChanged_)) refreshStaticPairs(b, queried);
  if (dirty) b.pairsMoved_ = true;
}

Vec2 Physics::sweep(Body& b, Vec2 from, Vec2 to) {
  movers_.clear();
  moverLayers_.clear();
  Aabb region{};
  bool any = false;
  for (const Collider* c : b.colliders_) {
    // The region covers triggers too: the static pairs reuse what the query finds.
    const Aabb path = c->local_.translated(from).merged(c->local_.translated(to));
    region = any ? region.merged(path) : path;
    any = true;
    if (c->trigger_) continue;
    if (movers_.size() == 32) {
      log::warn("physics: a body sweeps at most 32 solid boxes; '", b.object().name(), "' has more");
      continue;
    }
    movers_.push_back(c->local_);
    moverLayers_.push_back(c->layer_);
  }
  found_.clear();
  if (!any) return to;
  const float skin = tuning_.skin, slip = tuning_.cornerSlip;
  const Aabb tight = region.expanded(2 * skin);
  Gather gather(found_);
  b2_->QueryAABB(&gather, toMetres(tight));
  if (movers_.empty()) return to;
  auto collect = [&](const std::vector<Collider*>& found, const Aabb& area) {
    obstacles_.clear();
    auto consider = [&](const Collider& other) {
      if (other.trigger_ || other.owner_ == &b) return;
      uint32_t mask = 0;
      for (size_t i = 0; i < movers_.size(); ++i)
        if (layers_.meet(moverLayers_[i], other.layer_)) mask |= 1u << i;
      if (mask && present(other)) obstacles_.push_back({other.world_, mask});
    };
    for (const Collider* c : found) consider(*c);
    for (const Body* other : grid_.around(area))  // position-driven bodies are not in Box2D's tree
      if (other != &b && other->positionDriven() && near(other->bounds_, area, 0))
        for (const Collider* c : other->colliders_) consider(*c);
  };
  collect(found_, tight);
  const Vec2 straight = sweepMove(from, to, movers_, obstacles_, skin);
  if (straight == to || slip <= 0) return straight;
  // Blocked. A slip past a corner shows among the near obstacles already (more obstacles can
  // only stop it); only then look a little wider for what stands beside and beyond the corner.
  if (sweepMove(from, to, movers_, obstacles_, skin, slip) == straight) return straight;
  slipFound_.clear();
  const Aabb wide = region.expanded(2 * skin + slip);
  Gather wider(slipFound_);
  b2_->QueryAABB(&wider, toMetres(wide));
  collect(slipFound_, wide);
  return sweepMove(from, to, movers_, obstacles_, skin, slip);
}

void Physics::followBodies() {
  for (Body* b : bodies_) {
    if (!b->body_ || !b->live_ || !inBox2D(*b) || b->kind_ == BodyKind::Static) continue;
    const b2Vec2 now = b->body_->GetPosition();
    if (now.x == b->stepStart_.x && now.y == b->stepStart_.y) continue;
    Object& o = b->object();
    const Vec2 at = toUnits(now);
    o.setPosition({at.x, at.y, o.position().z});
    b->resolved_ = o.position().xy();
    placeColliders(*b);
    b->pairsMoved_ = true;
  }
  pairs_.updateBodies(bodies_, grid_);
}

// ---------------------------------------------------------------- pairs with statics

void Physics::refreshStaticPairs(Body& b, bool haveQuery) {
  if (!haveQuery) {
    found_.clear();
    if (!b.colliders_.empty()) {
      Gather gather(found_);
      b2_->QueryAABB(&gather, toMetres(b.bounds_.expanded(2 * tuning_.skin)));
    }
  }
  pairs_.refreshStatic(b, found_);
}

}  // namespace vx
