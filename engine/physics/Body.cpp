/*
 * Forwards a body's calls to the physics world while attached; before and after that, velocity
 * lives in the field and teleport moves the object directly.
 */
#include "engine/physics/Body.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace vx {

Vec2 Body::velocity() const { return physics_ ? physics_->velocity(*this) : velocity_; }

void Body::setVelocity(Vec2 velocity) {
  if (physics_) physics_->setVelocity(*this, velocity);
  else velocity_ = velocity;
}

void Body::teleport(Vec3 position) {
  if (physics_) physics_->teleport(*this, position);
  else object().setPosition(position);
}

void Body::attached() {
  physics_ = &world().service<Physics>();
  physics_->addBody(*this);
}

void Body::activeChanged(bool active) {
  if (physics_) physics_->bodyActiveChanged(*this, active);
}

void Body::detached() {
  if (physics_) physics_->removeBody(*this);
  // Cleared only after removeBody, so later calls take the unattached branches.
  physics_ = nullptr;
}

}  // namespace vx
