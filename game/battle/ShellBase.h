#pragma once
// What player and enemy shells share: they stop at the first thing they reach, leave an explosion
// area and a visual explosion there, and vanish after 1.5 s in free flight.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {
class Collider;
class Object;
}  // namespace vx

class ShellBase : public vx::Behaviour {
 public:
  float speed = 6;                    // units per second
  std::string explore_bullet_effect;  // exploreEffect template
  std::string bulletExplore;          // explosion area template
  float areaDepth = 0.14f;            // of that area along the flight (template's value)
  float velocity_x = 0;
  float velocity_y = 0;

  // Before each physics step: the way the shell is about to fly is looked along first, so it
  // stops at the first thing it reaches whatever its speed and wherever it started.
  void onFixedUpdate() override;
  // A meeting the look ahead could not see coming: another shell, or a tank driving into it.
  void onTriggerEnter(vx::Collider& other) override;
  // Stops at `face` (on the thing reached, where the shell's nose meets it): the explosion area
  // lies just beyond the face, inside the first thing reached and no deeper than its depth, and
  // the visual explosion is centred on the face. Once: a shell already gone stays gone.
  void burst(vx::Vec2 face, vx::Vec2 direction);

 protected:
  void startLifetime();
  void setVelocity(float x, float y);

 private:
  vx::Routine DestroyAfter(float seconds);
};
