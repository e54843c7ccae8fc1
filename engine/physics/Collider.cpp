/*
 * Passes a collider's changes and its joining, leaving and activation on to the physics world;
 * while unattached, setters only store the value.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace vx {

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // True marks a change of trigger state; shapeChanged passes false for a change of geometry.
  if (physics_) physics_->colliderChanged(*this, true);
}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (physics_) physics_->colliderChanged(*this, false);
}

void Collider::attached() {
  physics_ = &world().service<Physics>();
  physics_->addCollider(*this);
}

void Collider::activeChanged(bool active) {
  if (!physics_) return;
  if (active) physics_->build(*this);
  else physics_->unbuild(*this);
}

void Collider::detached() {
  if (physics_) physics_->removeCollider(*this);
  physics_ = nullptr;
}

}  // namespace vx
