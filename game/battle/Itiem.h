#pragma once
// The level's one power-up item. A hit on a flashing enemy places it at a random spot near the
// middle with a random kind; it blinks for 35 s and the first player tank to touch it takes it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class SoundManager;
namespace vx {
class Animator;
class Collider;
class Object;
}  // namespace vx

class Itiem : public vx::Behaviour {
 public:
  float range_x = 2;  // placed within +-range_x, +-range_y of the origin
  float range_y = 2;
  int itemCode = 1;   // 1 upgrade, 2 shield, 3 life, 4 rock wall, 5 bomb, 6 clock
  float timeLive = 35;
  float timeLiveCounter = 0;
  vx::Ref<vx::Animator> anim;  // "itiemCode" picks the picture
  bool isAvailable = false;
  bool isRender = false;
  vx::Ref<GameManager> gameManager;
  vx::Ref<SoundManager> soundManager;
  int iframecount = 0;
  float colorOrig_r = 0, colorOrig_g = 0, colorOrig_b = 0, colorOrig_a = 1;
  float colorOrig2_r = 0, colorOrig2_g = 0, colorOrig2_b = 0, colorOrig2_a = 1;

  // Where the item waits between placements, off the battlefield.
  static constexpr float kParked = -1000;

  void GenRandomPosAndType();
  // Parks the item off the battlefield; the object stays for the next placement.
  void DestroyAfterTime();
  void Flip();
  // A tank took the item: its effect, 500 points and the pick-up sound.
  void Take(vx::Object& taker);

  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter(vx::Collider& other) override;

 private:
  vx::Routine Blink();
  void park();
};
