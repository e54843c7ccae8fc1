#pragma once
// A number label that removes itself after timeLive seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Label;
}

class Point : public vx::Behaviour {
 public:
  float timeLive = 1;
  vx::Ref<vx::Label> textNum;

  void setpoint(int point);

  void onStart() override;

 private:
  vx::Routine RemoveAfter(float seconds);
};
