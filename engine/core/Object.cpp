#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vx {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Object::~Object() = default;

void Object::setActive(bool active) {
  if (active_ == active) return;
  const bool was = activeInHierarchy();
  active_ = active;
  refreshActive();
  if (live_) propagateActive(was);
}

// The subtree's kept flags, set before any hook runs so every hook sees the new state.
void Object::refreshActive() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the subtree below already agrees
  activeInHierarchy_ = now;
  for (auto* child : children_) child->refreshActive();
}

void Object::transformChanged() {
  ++changes_;
  cached_ = 0;
  for (auto* child : children_) child->transformChanged();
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

// The kept values are worked out exactly as without keeping them (the same products in the
// same order), so keeping them changes no result.
Mat3 Object::worldRotationMatrix() const {
  if (cached_ & kRotationCached) return worldRotation_;
  Mat3 r = localRotation_;
  for (const Object* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
  worldRotation_ = r;
  cached_ |= kRotationCached;
  return r;
}

Mat3 Object::worldLinear() const {
  if (cached_ & kLinearCached) return worldLinear_;
  Mat3 m = localRotation_ * Mat3::scale(localScale_);
  for (const Object* p = parent_; p; p = p->parent_) m = p->localRotation_ * Mat3::scale(p->localScale_) * m;
  worldLinear_ = m;
  cached_ |= kLinearCached;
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
  if (cached_ & kPositionCached) return worldPosition_;
  worldPosition_ = parent_->transformPoint(localPosition_);
  cached_ |= kPositionCached;
  return worldPosition_;
}

void Object::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  transformChanged();
}

void Object::setLocalRotation(Vec3 euler) {
  localEuler_ = euler;
  localRotation_ = Mat3::rotation(euler);
  transformChanged();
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
  transformChanged();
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
  transformChanged();
  refreshActive();
  // Under an object that is already on its way out: this one goes with it.
  if (parent_ && parent_->destroyed_ && !destroyed_) world_->destroy(this);
  if (keepWorldPosition) {
    setPosition(worldPos);
    localRotation_ = parent_ ? parent_->worldRotationMatrix().transposed() * worldRot : worldRot;
    localEuler_ = localRotation_.toEuler();
    transformChanged();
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
  component->index_ = static_cast<uint32_t>(components_.size());
  Component* raw = component.get();
  components_.push_back(std::move(component));
  world_->registerComponent(raw);
}

int Object::sendMessage(std::string_view name) {
  int ran = 0;
  // Handlers may add components (they wait for the next message) or destroy things (removal
  // waits for the end of the frame), so the components there at the start stay in place.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) ran += components_[i]->runMessage(name);
  return ran;
}

void Object::markDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  for (auto* c : children_) c->markDestroyed();
}

}  // namespace vx
