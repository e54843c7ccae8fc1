#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vx {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Object::~Object() = default;

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::setActive(bool active) {
  if (active_ == active) return;
  const bool was = activeInHierarchy();
  active_ = active;
  if (live_) propagateActive(was);
}

void Object::propagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  // Children whose own flag is off were inactive before and stay so.
  if (now) world_->onBecameActive(this);
  else world_->onBecameInactive(this);
  for (auto* child : std::vector<Object*>(children_))
    if (child->active_) child->propagateActive(wasActive);
}

Mat3 Object::worldRotationMatrix() const {
  Mat3 r = localRotation_;
  for (const Object* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
  return r;
}

Mat3 Object::worldLinear() const {
  Mat3 m = localRotation_ * Mat3::scale(localScale_);
  for (const Object* p = parent_; p; p = p->parent_) m = p->localRotation_ * Mat3::scale(p->localScale_) * m;
  return m;
}

Vec3 Object::transformPoint(Vec3 local) const {
  return worldLinear() * local + position();
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
  // Rotations are orthonormal; undo rotation then scale.
  const Vec3 d = world - position();
  Vec3 r = worldRotationMatrix().transposed() * d;
  Vec3 s{1, 1, 1};
  for (const Object* o = this; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(r.x, s.x), div(r.y, s.y), div(r.z, s.z)};
}

Vec3 Object::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

void Object::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

void Object::setLocalRotation(Vec3 euler) {
  localEuler_ = euler;
  localRotation_ = Mat3::rotation(euler);
}

Vec3 Object::rotation() const {
  if (!parent_) return localEuler_;
  return worldRotationMatrix().toEuler();
}

void Object::setRotation(Vec3 euler) {
  if (!parent_) {
    setLocalRotation(euler);
    return;
  }
  localRotation_ = parent_->worldRotationMatrix().transposed() * Mat3::rotation(euler);
  localEuler_ = localRotation_.toEuler();
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (const Object* p = parent; p; p = p->parent_)
    if (p == this) {
      log::warn("object '", name_, "' cannot become a child of its own subtree");
      return;
    }
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPos = position();
  const Mat3 worldRot = worldRotationMatrix();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Under an object that is already on its way out: this one goes with it.
  if (parent_ && parent_->destroyed_ && !destroyed_) world_->destroy(this);
  if (keepWorldPosition) {
    setPosition(worldPos);
    localRotation_ = parent_ ? parent_->worldRotationMatrix().transposed() * worldRot : worldRot;
    localEuler_ = localRotation_.toEuler();
  }
  if (live_) propagateActive(wasActive);
}

void Object::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Object* Object::findChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const auto part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto* c : at->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void Object::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  world_->registerComponent(raw);
}

int Object::sendMessage(std::string_view name) {
  int ran = 0;
  // Handlers may add components or destroy things; walk a snapshot of live ones.
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(components_.size());
  for (auto& c : components_) snapshot.emplace_back(c.get());
  for (auto& ref : snapshot)
    if (auto* c = ref.get()) ran += c->runMessage(name);
  return ran;
}

void Object::markDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  for (auto* c : children_) c->markDestroyed();
}

}  // namespace vx
