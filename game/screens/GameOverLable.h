#pragma once
// The label shown at a lost base: it glides from the base to the map's position.
#include "engine/core/Component.h"

class GameOverLable : public vx::Behaviour {
 public:
  float speed = 2;  // world units per second
  float targetPosition_x = 0;
  float targetPosition_y = 0;

  void onStart() override;
  void onUpdate() override;
};
