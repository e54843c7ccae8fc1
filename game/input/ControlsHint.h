#pragma once
// The first level's reminder of the controls: each player's current keys, and the pad's
// buttons while a pad is attached, in a panel low over the battlefield that stays a few
// seconds, fades out and goes. Shown on level 1 of either set while the stored setting
// "controls_hint" is on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class KeyBindings;
namespace vx {
class Image;
class Label;
class Object;
class World;
}  // namespace vx

class ControlsHint : public vx::Behaviour {
 public:
  static constexpr float kShowSeconds = 5.0f;
  static constexpr float kFadeSeconds = 1.5f;

  vx::Ref<vx::Label> HintText;
  vx::Ref<vx::Image> Backdrop;

  // The lines the hint shows.
  static std::string text(const KeyBindings& keys, bool twoPlayers, bool padAttached);
  // Adds the hint under the level's canvas when this level wants one; nullptr otherwise.
  static ControlsHint* addTo(vx::World& world, vx::Object& canvas);

  void onStart() override;
  void onUpdate() override;

 private:
  void showText();
  float shown_ = 0;  // seconds of play the hint has been up
  bool padShown_ = false;
};
