#pragma once
// The visible ring a player tank wears for a few seconds; removes itself when its time is up.
#include "engine/core/Component.h"

class Shield : public vx::Behaviour {
 public:
  float timeLive = 3;
  float timeLiveCounter = 3;
  bool isTurnOn = false;  // a shield never turned on stays

  void createShield(float timeShieldLive);

  void onUpdate() override;
};
