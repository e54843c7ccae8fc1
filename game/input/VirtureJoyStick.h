#pragma once
// The touch joystick of a level scene: a pad image with a knob image as its first child.
// While a finger holds the pad, the finger's place is reduced to one of the four directions
// and player 1's tank is asked to move that way every frame. It shares the input reader's
// pause: holding it while paused ends the pause.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"

class Player;
namespace vx {
class Image;
}

class VirtureJoyStick : public vx::Behaviour, public vx::DragHandler {
 public:
  vx::Ref<vx::Image> bgJoyStick;     // the pad, on this object
  vx::Ref<vx::Image> joyStickImage;  // the knob, on the first child
  bool isSelected = false;           // the pad is held
  std::string direction;             // "UP", "DOWN", "LEFT", "RIGHT", or empty with no finger down
  std::string strPrevDir;            // the direction reported last
  vx::Ref<Player> player;            // id 0: the only tank driven
  vx::Ref<Player> player2;

  // The finger's offset from the pad's pivot, the pad's half-size being 1 (y up, not clamped).
  vx::Vec2 GetInputDirection() const { return InputDirection; }
  void SetInputDirection(vx::Vec2 v) { InputDirection = v; }
  // Where the knob sits, from its anchor, in canvas units with y up.
  vx::Vec2 knobPosition() const;

  void Selected();
  void UnSelected();
  void FindPlayerObject();

  // The position step, for a screen point (pixels, origin top-left).
  void OnDrag(vx::Vec2 screen);
  // The release step.
  void OnPointerUp();

  void onPress(const vx::DragEvent& e) override;
  void onDrag(const vx::DragEvent& e) override;
  void onRelease(const vx::DragEvent& e) override;

  void onStart() override;
  void onUpdate() override;

 private:
  void placeKnob(vx::Vec2 position);
  vx::Vec2 InputDirection;
};
