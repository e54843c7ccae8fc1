#pragma once
// What player and enemy shells share: they stop on the first touch, leave an explosion area and a
// visual explosion there, and vanish after 1.5 s in free flight.
#include <string>

#include "engine/core/Component.h"

namespace vx {
class Collider;
}

class ShellBase : public vx::Behaviour {
 public:
  float speed = 6;                    // units per second
  std::string explore_bullet_effect;  // exploreEffect template
  std::string bulletExplore;          // explosion area template
  float velocity_x = 0;
  float velocity_y = 0;

  void onTriggerEnter(vx::Collider& other) override;

 protected:
  void startLifetime();
  void setVelocity(float x, float y);

 private:
  vx::Routine DestroyAfter(float seconds);
};
