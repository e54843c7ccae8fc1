#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace vx {
namespace {

constexpr float kMetresPerUnit = 10.0f;
// Solid boxes are built a little smaller and rounded by Box2D's polygon skin so that their
// outer edge lies half a linear slop outside the true box: flush solids always touch (so
// onContact is reliable) yet never count as penetrating (so Box2D pushes nothing apart).
constexpr float kSolidInset = b2_polygonRadius - 0.5f * b2_linearSlop;  // metres
// Triggers are sharp-cornered and a skin smaller, so a collider flush beside one is not in it.
constexpr float kTriggerInset = kSkin * kMetresPerUnit;
constexpr float kMinHalf = 0.0001f;  // metres
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toMetres(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vec2 toUnits(b2Vec2 v) { return {v.x / kMetresPerUnit, v.y / kMetresPerUnit}; }
b2AABB toMetres(const Aabb& box) {
  b2AABB out;
  out.lowerBound = toMetres(box.min);
  out.upperBound = toMetres(box.max);
  return out;
}
Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);  // Box2D has no const getter
}
bool usable(const Object& o) { return !o.isDestroyed() && o.activeInHierarchy(); }
// A collider leaves the world as soon as its object is inactive, so in the world and not
// destroyed is the same as usable, without walking up the parents.
bool present(const Collider& c) { return c.inWorld() && !c.object().isDestroyed(); }

struct Gather final : b2QueryCallback {
  explicit Gather(std::vector<Collider*>& into) : out(into) {}
  bool ReportFixture(b2Fixture* f) override {
    out.push_back(colliderOf(f));
    return true;
  }
  std::vector<Collider*>& out;
};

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

struct Physics::Event {
  EventKind kind;
  Ref<Collider> a, b;  // a was made first
  uint64_t first, second;
};

// Box2D calls in here during its step (and when fixtures go): everything is only noted.
class Physics::Listener final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics& physics) : physics_(physics) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return physics_.shouldCollide(a, b); }
  void BeginContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    physics_.note(a->IsSensor() || b->IsSensor() ? EventKind::TriggerEnter : EventKind::Contact, a, b);
  }
  void EndContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) physics_.note(EventKind::TriggerExit, a, b);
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
  meets_.fill(kAllLayers);
  layerNames_[0] = "Default";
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

bool Physics::isStatic(const Collider& c) { return !c.owner_ || c.owner_->kind_ == BodyKind::Static; }

bool Physics::positionDriven(const Body& b) { return b.kind_ != BodyKind::Static && b.velocity_ == Vec2{}; }

// Box2D holds the static colliders and the bodies moved by velocity. A position-driven body
// (a tank) stays out of its broad phase: re-inserting every tank every frame among hundreds of
// wall contacts cost ten times the frame budget, and the sweep already has what it touches.
bool Physics::inBox2D(const Body& b) const { return !positionDriven(b); }

bool Physics::shouldCollide(const b2Fixture* a, const b2Fixture* b) const {
  return layersMeet(colliderOf(a)->layer_, colliderOf(b)->layer_);
}

int Physics::layerOf(const Object& o) {
  const int l = o.layer();
  return l < 0 || l >= kLayerCount ? 0 : l;
}

// ---------------------------------------------------------------- layers

void Physics::setLayerNames(const std::vector<std::string>& names) {
  if (names.size() > kLayerCount) log::warn("physics: only ", kLayerCount, " layers; the rest are ignored");
  layerNames_ = {};
  for (size_t i = 0; i < names.size() && i < kLayerCount; ++i) layerNames_[i] = names[i];
}

namespace {
int findLayer(const std::array<std::string, kLayerCount>& names, std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}
}  // namespace

int Physics::layer(std::string_view name) const {
  const int l = findLayer(layerNames_, name);
  if (l < 0) log::warn("physics: no layer named '", name, "'");
  return l;
}

const std::string& Physics::layerName(int layer) const {
  static const std::string none;
  return layer < 0 || layer >= kLayerCount ? none : layerNames_[static_cast<size_t>(layer)];
}

uint32_t Physics::layerMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (auto name : names)
    if (const int l = layer(name); l >= 0) mask |= 1u << l;
  return mask;
}

void Physics::setLayersMeet(int a, int b, bool meet) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log::warn("physics: no layer pair ", a, ", ", b);
    return;
  }
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (meet) {
    meets_[ua] |= 1u << b;
    meets_[ub] |= 1u << a;
  } else {
    meets_[ua] &= ~(1u << b);
    meets_[ub] &= ~(1u << a);
  }
  refilterAll();
}

bool Physics::layersMeet(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (meets_[static_cast<size_t>(a)] >> b) & 1u;
}

bool Physics::loadLayers(const nlohmann::json& data) {
  auto fail = [](std::string_view why) {
    log::error("physics layers: ", why);
    return false;
  };
  if (!data.is_object()) return fail("expected an object with \"layers\" and \"ignore\"");
  std::array<std::string, kLayerCount> names{};
  names[0] = "Default";
  if (auto it = data.find("layers"); it != data.end()) {
    if (!it->is_array()) return fail("\"layers\" must be a list of names");
    if (it->size() > kLayerCount) log::warn("physics layers: only ", kLayerCount, " layers; the rest are ignored");
    for (size_t i = 0; i < it->size() && i < kLayerCount; ++i) {
      if (!(*it)[i].is_string()) return fail("\"layers\" must be a list of names");
      names[i] = (*it)[i].get<std::string>();
    }
  }
  std::array<uint32_t, kLayerCount> meets;
  meets.fill(kAllLayers);
  if (auto it = data.find("ignore"); it != data.end()) {
    if (!it->is_array()) return fail("\"ignore\" must be a list of pairs");
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2) return fail("each \"ignore\" entry must be a pair of layers");
      int l[2];
      bool known = true;
      for (size_t k = 0; k < 2; ++k) {
        const auto& v = pair[k];
        if (v.is_number_integer()) l[k] = v.get<int>();
        else if (v.is_string()) l[k] = findLayer(names, v.get<std::string>());
        else return fail("a layer is a name or a number");
        if (l[k] < 0 || l[k] >= kLayerCount) known = false;
      }
      if (!known) {
        log::warn("physics layers: unknown layer in ignore pair ", pair.dump(), "; skipped");
        continue;
      }
      meets[static_cast<size_t>(l[0])] &= ~(1u << l[1]);
      meets[static_cast<size_t>(l[1])] &= ~(1u << l[0]);
    }
  }
  layerNames_ = names;
  meets_ = meets;
  refilterAll();
  return true;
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
  def.enabled = inBox2D(b);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b.body_ = b2_->CreateBody(&def);
  b.live_ = true;
  b.pairsDirty_ = true;
  b.bounds_ = Aabb::around(b.resolved_, {});
  bodies_.push_back(&b);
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
  dropPairs(b);
  auto colliders = std::move(b.colliders_);
  b.colliders_.clear();
  for (Collider* c : colliders) {
    c->fixture_ = nullptr;  // Box2D destroys them with the body
    c->owner_ = nullptr;
  }
  b2_->DestroyBody(b.body_);
  b.body_ = nullptr;
  b.live_ = false;
  if (b.kind_ == BodyKind::Static) staticsChanged_ = true;
  // Any that live on move to the next body up, or stand alone.
  for (Collider* c : colliders) build(*c);
}

void Physics::bodyActiveChanged(Body& b, bool active) {
  if (!b.body_) return;
  b.live_ = active;
  if (b.kind_ == BodyKind::Static) staticsChanged_ = true;
  if (!active) {
    dropPairs(b);
    b.body_->SetEnabled(false);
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
  dropPairs(b);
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
}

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

void shapeFor(const Collider& c, const Aabb& local, b2PolygonShape& shape) {
  const Vec2 half = local.half();
  const float inset = c.isTrigger() ? kTriggerInset : kSolidInset;
  shape.SetAsBox(std::max(half.x * kMetresPerUnit - inset, kMinHalf), std::max(half.y * kMetresPerUnit - inset, kMinHalf),
                 toMetres(local.centre()), 0);
  shape.m_radius = c.isTrigger() ? 0.0f : b2_polygonRadius;
}

b2PolygonShape& shapeOf(b2Fixture* f) { return *static_cast<b2PolygonShape*>(f->GetShape()); }
}  // namespace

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
  loose_.push_back({&c, &o, LocalPose::of(o), c.layer_});
  staticsChanged_ = true;
}

void Physics::unbuild(Collider& c) {
  if (!c.fixture_) return;
  dropPairs(c);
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
  deliverEvents();
}

void Physics::lateFrame(World&) { syncBodies(); }

// Static colliders are checked once a frame, at its first step: they seldom move, and until
// then a destroyed or deactivated one is already ignored by every query, sweep and event.
void Physics::syncStatics() {
  if (world_->time().frameCount == staticsCheckedFrame_) return;
  staticsCheckedFrame_ = world_->time().frameCount;
  ancestors_.beginPass();
  bool moved = false;
  // A flat list holding each object and its last pose: hundreds of tiles are walked without
  // touching their colliders, and the memory reads do not wait on one another.
  for (size_t i = 0; i < loose_.size();) {
    StaticEntry& e = loose_[i];
    const Object& o = *e.object;
    if (o.isDestroyed()) {  // leaves now rather than at the end of the frame
      unbuild(*e.collider);  // the last one takes its place
      continue;
    }
    const int layer = layerOf(o);
    const LocalPose pose = LocalPose::of(o);
    const bool ownMoved = !(pose == e.pose);
    if (layer == e.layer && !ownMoved && !(pose.parent && ancestors_.changed(pose.parent))) {
      ++i;
      continue;
    }
    Collider& c = *e.collider;
    e.pose = pose;
    if (layer != e.layer) {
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
  updateBodyPairs();
}

void Physics::syncBody(Body& b) {
  if (!b.body_) return;
  Object& o = b.object();
  if (o.isDestroyed()) {
    destroyBody(b);
    return;
  }
  if (!b.live_) return;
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
  if (b.kind_ == BodyKind::Static) return;
  const bool dirty = b.pairsDirty_ || moved || reshaped;
  b.pairsDirty_ = false;
  if (positionDriven(b) && (dirty || staticsChanged_)) refreshStaticPairs(b, queried);
  if (dirty) b.pairsMoved_ = true;
}

namespace {
// Boxes within `skin` of each other (touching, overlapping, or corners meeting).
bool near(const Aabb& a, const Aabb& b, float skin) {
  return a.min.x <= b.max.x + skin && b.min.x <= a.max.x + skin && a.min.y <= b.max.y + skin && b.min.y <= a.max.y + skin;
}
}  // namespace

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
  const Aabb tight = region.expanded(2 * kSkin);
  Gather gather(found_);
  b2_->QueryAABB(&gather, toMetres(tight));
  if (movers_.empty()) return to;
  auto collect = [&](const std::vector<Collider*>& found, const Aabb& area) {
    obstacles_.clear();
    auto consider = [&](const Collider& other) {
      if (other.trigger_ || other.owner_ == &b) return;
      uint32_t mask = 0;
      for (size_t i = 0; i < movers_.size(); ++i)
        if (layersMeet(moverLayers_[i], other.layer_)) mask |= 1u << i;
      if (mask && present(other)) obstacles_.push_back({other.world_, mask});
    };
    for (const Collider* c : found) consider(*c);
    for (const Body* other : bodies_)  // position-driven bodies are not in Box2D's tree
      if (other != &b && other->live_ && positionDriven(*other) && near(other->bounds_, area, 0))
        for (const Collider* c : other->colliders_) consider(*c);
  };
  collect(found_, tight);
  const Vec2 straight = sweepMove(from, to, movers_, obstacles_, kSkin);
  if (straight == to) return straight;
  // Blocked. A slip past a corner shows among the near obstacles already (more obstacles can
  // only stop it); only then look a little wider for what stands beside and beyond the corner.
  if (sweepMove(from, to, movers_, obstacles_, kSkin, kCornerSlip) == straight) return straight;
  slipFound_.clear();
  const Aabb wide = region.expanded(2 * kSkin + kCornerSlip);
  Gather wider(slipFound_);
  b2_->QueryAABB(&wider, toMetres(wide));
  collect(slipFound_, wide);
  return sweepMove(from, to, movers_, obstacles_, kSkin, kCornerSlip);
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
  updateBodyPairs();
}

// ---------------------------------------------------------------- pairs the engine tracks

namespace {
// Face to face within `skin`, or overlapping; corners meeting do not count.
bool touches(const Aabb& a, const Aabb& b, float skin) {
  const float ox = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float oy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return ox >= -skin && oy >= -skin && (ox > skin || oy > skin);
}

// The pair of two colliders if they touch (solids) or overlap (a trigger involved).
bool pairOf(Collider* x, Collider* y, uint64_t sx, uint64_t sy, ColliderPair& out) {
  const bool trigger = x->isTrigger() || y->isTrigger();
  const bool hit = trigger ? overlaps(x->bounds(), y->bounds(), kSkin) : touches(x->bounds(), y->bounds(), kSkin);
  if (!hit) return false;
  out = sx < sy ? ColliderPair{sx, sy, x, y, trigger} : ColliderPair{sy, sx, y, x, trigger};
  return true;
}
}  // namespace

// What a position-driven body touches or overlaps among static colliders. `haveQuery`: found_
// already holds the fixtures around the body (from its sweep).
void Physics::refreshStaticPairs(Body& b, bool haveQuery) {
  if (!haveQuery) {
    found_.clear();
    if (!b.colliders_.empty()) {
      Gather gather(found_);
      b2_->QueryAABB(&gather, toMetres(b.bounds_.expanded(2 * kSkin)));
    }
  }
  has_.clear();
  ColliderPair pair;
  for (Collider* other : found_) {
    if (!isStatic(*other) || !near(b.bounds_, other->world_, kSkin)) continue;
    for (Collider* me : b.colliders_)
      if (layersMeet(me->layer_, other->layer_) && pairOf(me, other, me->serial_, other->serial_, pair) &&
          !other->object().isDestroyed())
        has_.push_back(pair);
  }
  std::sort(has_.begin(), has_.end());
  diffPairs(b.pairs_, has_);
}

// What the bodies that moved touch or overlap among bodies, where at least one of the two is
// position-driven (two bodies in Box2D meet there). One compact snapshot of the bodies serves
// every body that moved in this pass.
void Physics::updateBodyPairs() {
  bool any = false;
  for (const Body* b : bodies_) any |= b->pairsMoved_;
  if (!any) return;
  snapshot_.clear();
  for (Body* b : bodies_)
    if (b->live_ && b->kind_ != BodyKind::Static && !b->object().isDestroyed())
      snapshot_.push_back({b->bounds_, b, positionDriven(*b), b->pairsMoved_});
  had_.clear();
  std::erase_if(bodyPairs_, [&](const ColliderPair& p) {
    if (!p.a->owner_->pairsMoved_ && !p.b->owner_->pairsMoved_) return false;
    had_.push_back(p);
    return true;
  });
  has_.clear();
  ColliderPair pair;
  for (size_t i = 0; i < snapshot_.size(); ++i) {
    const BodySnapshot& s = snapshot_[i];
    if (!s.moved) continue;
    for (size_t j = 0; j < snapshot_.size(); ++j) {
      const BodySnapshot& t = snapshot_[j];
      if (j == i || (t.moved && j < i) || !(s.positionDriven || t.positionDriven)) continue;  // (j, i) was done
      if (!near(s.bounds, t.bounds, kSkin)) continue;
      for (Collider* x : s.body->colliders_)
        for (Collider* y : t.body->colliders_)
          if (layersMeet(x->layer_, y->layer_) && pairOf(x, y, x->serial_, y->serial_, pair)) has_.push_back(pair);
    }
  }
  for (Body* b : bodies_) b->pairsMoved_ = false;
  std::sort(had_.begin(), had_.end());
  std::sort(has_.begin(), has_.end());
  bodyPairs_.insert(bodyPairs_.end(), has_.begin(), has_.end());
  diffPairs(had_, has_);
}

// Walks two sorted lists: pairs only in `has` begin, pairs only in `had` end (an end is only
// heard for triggers). Then `had` becomes `has`.
void Physics::diffPairs(std::vector<ColliderPair>& had, std::vector<ColliderPair>& has) {
  size_t i = 0, j = 0;
  while (i < had.size() || j < has.size()) {
    if (j == has.size() || (i < had.size() && had[i] < has[j])) {
      const ColliderPair& gone = had[i++];
      if (gone.trigger) note(EventKind::TriggerExit, gone.a, gone.b);
    } else if (i == had.size() || has[j] < had[i]) {
      const ColliderPair& fresh = has[j++];
      note(fresh.trigger ? EventKind::TriggerEnter : EventKind::Contact, fresh.a, fresh.b);
    } else {
      ++i;
      ++j;
    }
  }
  had.swap(has);
}

// A collider leaves the world: its pairs end.
void Physics::dropPairs(const Collider& c) {
  auto drop = [&](std::vector<ColliderPair>& pairs) {
    std::erase_if(pairs, [&](const ColliderPair& p) {
      if (p.a != &c && p.b != &c) return false;
      if (p.trigger) note(EventKind::TriggerExit, p.a, p.b);
      return true;
    });
  };
  if (c.owner_ && c.owner_->kind_ != BodyKind::Static) {
    drop(c.owner_->pairs_);
    drop(bodyPairs_);
  } else {
    for (Body* b : bodies_) drop(b->pairs_);
  }
}

// A body leaves the world (or Box2D takes it over, or gives it back): all its pairs end.
void Physics::dropPairs(Body& b) {
  for (const ColliderPair& p : b.pairs_)
    if (p.trigger) note(EventKind::TriggerExit, p.a, p.b);
  b.pairs_.clear();
  std::erase_if(bodyPairs_, [&](const ColliderPair& p) {
    if (p.a->owner_ != &b && p.b->owner_ != &b) return false;
    if (p.trigger) note(EventKind::TriggerExit, p.a, p.b);
    return true;
  });
}

void Physics::note(EventKind kind, b2Fixture* fa, b2Fixture* fb) { note(kind, colliderOf(fa), colliderOf(fb)); }

void Physics::note(EventKind kind, Collider* a, Collider* b) {
  if (a->serial_ > b->serial_) std::swap(a, b);
  events_.push_back(Event{kind, Ref<Collider>(a), Ref<Collider>(b), a->serial_, b->serial_});
}

namespace {
// Gives one side of an event to the behaviours of its collider's object and of its body's.
template <class Call>
void dispatch(const Ref<Collider>& self, const Ref<Collider>& other, const char* what, Call call) {
  Collider* s = self.get();
  if (!s) return;
  Ref<Object> targets[2] = {&s->object(), s->body() ? &s->body()->object() : nullptr};
  if (targets[1].get() == targets[0].get()) targets[1].reset();
  std::vector<Ref<Behaviour>> listeners;
  for (auto& target : targets) {
    Object* t = target.get();
    if (!t) continue;
    listeners.clear();
    for (const auto& component : t->components())
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) listeners.emplace_back(behaviour);
    for (auto& ref : listeners) {
      Collider* me = self.get();
      Collider* them = other.get();
      if (!me || !them || !present(*me) || !present(*them)) return;
      Behaviour* behaviour = ref.get();
      if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
      World::guarded(what, [&] { call(*behaviour, *them); });
    }
  }
}
}  // namespace

void Physics::deliverEvents() {
  if (events_.empty()) return;
  auto events = std::move(events_);
  events_.clear();
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    if (x.first != y.first) return x.first < y.first;
    if (x.second != y.second) return x.second < y.second;
    return x.kind < y.kind;
  });
  for (const Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      const Ref<Collider>& self = side == 0 ? e.a : e.b;
      const Ref<Collider>& other = side == 0 ? e.b : e.a;
      switch (e.kind) {
        case EventKind::TriggerEnter:
          dispatch(self, other, "onTriggerEnter", [](Behaviour& h, Collider& c) { h.onTriggerEnter(c); });
          break;
        case EventKind::TriggerExit:
          dispatch(self, other, "onTriggerExit", [](Behaviour& h, Collider& c) { h.onTriggerExit(c); });
          break;
        case EventKind::Contact:
          dispatch(self, other, "onContact", [](Behaviour& h, Collider& c) { h.onContact(c); });
          break;
      }
    }
  }
}

// ---------------------------------------------------------------- queries

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) const {
  const float length = direction.length();
  if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return std::nullopt;
  const Vec2 dir{direction.x / length, direction.y / length};

  struct Cast final : b2RayCastCallback {
    Vec2 origin, dir;
    float maxDistance;
    uint32_t mask;
    std::optional<RayHit> best;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float) override {
      if (!consider(colliderOf(f))) return -1;
      // Box2D sees boxes a skin smaller: keep looking a little past the best hit.
      return std::min(1.0f, (best->distance + 2 * kSkin) / maxDistance);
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
  cast.mask = layerMask;
  b2_->RayCast(&cast, toMetres(origin), toMetres(origin + dir * maxDistance));
  for (const Body* b : bodies_)  // position-driven bodies are not in Box2D's tree
    if (b->live_ && positionDriven(*b))
      for (Collider* c : b->colliders_) cast.consider(c);
  return cast.best;
}

std::vector<Collider*> Physics::overlapBox(Vec2 center, Vec2 size, uint32_t layerMask, bool includeTriggers) const {
  const Aabb box = Aabb::around(center, size * 0.5f);
  found_.clear();
  Gather gather(found_);
  b2_->QueryAABB(&gather, toMetres(box.expanded(kSkin)));
  std::vector<Collider*> out;
  auto consider = [&](Collider* c) {
    if (c->trigger_ && !includeTriggers) return;
    if (!(layerMask & (1u << layerOf(c->object()))) || !present(*c)) return;
    if (overlaps(box, c->world_, kSkin)) out.push_back(c);
  };
  for (Collider* c : found_) consider(c);
  for (const Body* b : bodies_)  // position-driven bodies are not in Box2D's tree
    if (b->live_ && positionDriven(*b) && overlaps(box, b->bounds_, kSkin))
      for (Collider* c : b->colliders_) consider(c);
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  return out;
}

}  // namespace vx
