#pragma once
// Explosion areas: a shell leaves one where it stopped; for the 0.15 s of its life every object
// entering it is judged by its tag. The area, not the shell, does the damage.
#include "engine/core/Component.h"

namespace vx {
class Collider;
class Object;
}  // namespace vx

class ExplosionArea : public vx::Behaviour {
 public:
  void onCreate() override;
  void onTriggerEnter(vx::Collider& other) override;

 protected:
  virtual void judge(vx::Object& other) = 0;

 private:
  vx::Routine DestroyAfter(float seconds);
};
