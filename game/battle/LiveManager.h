#pragma once
// The lives label of the battle display; blinks for a moment when the number changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Label;
}

class LiveManager : public vx::Behaviour {
 public:
  vx::Ref<vx::Label> text;
  int liveNum = 3;
  float timeFlip = 0.2f;  // a blinking ends once this much frame time has passed
  float timeFlipCounter = 0;
  bool isRender = false;

  void SetLiveNum(int num);
  // Blinks the label: flip every 0.2 s, the first after 0.1 s.
  void Flip();
  void flip();

  void onCreate() override;
  void onStart() override;
};
