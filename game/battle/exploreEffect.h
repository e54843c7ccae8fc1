#pragma once
// A visual explosion: removes itself once its animation has played timeLive times its length.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Animator;
}

class exploreEffect : public vx::Behaviour {
 public:
  vx::Ref<vx::Animator> anim;
  float timeLive = 1;  // in plays of the animation

  void onStart() override;
  void onUpdate() override;
};
