#pragma once
// The common part of controls that can take the selection (buttons, sliders, toggles):
// the interactable flag, the tints that show the control's state on an image, and explicit
// neighbours for navigation. The UiSystem drives the protected hooks.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace vx {

class Image;
class Object;

enum class NavDirection { Up, Down, Left, Right };

class Selectable : public Behaviour {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  struct Tints {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};  // selected
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Interactable, enabled, and on an active object that is not being destroyed.
  bool canSelect() const;
  bool isSelected() const;
  bool isPressed() const { return pressCount_ > 0; }
  State state() const;

  const Tints& tints() const { return tints_; }
  void setTints(const Tints& t) { tints_ = t; }
  // The image that shows the state; by default the image on this object.
  void setTintTarget(Image* image);
  Image* tintTarget() const;

  // Navigating from this control in `dir` goes to `target` (or nowhere, while the target
  // cannot take the selection) instead of searching. nullptr: search as usual.
  void setNeighbour(NavDirection dir, Object* target);
  Object* neighbour(NavDirection dir) const;

 protected:
  friend class UiSystem;
  void attached() override;
  // Submit (gamepad, keyboard) while selected.
  virtual void submit() {}
  // A pointer pressed here and lifted inside.
  virtual void pointerClick() { submit(); }
  // A pointer pressed here, or moved while pressing; screen pixels.
  virtual void pointerPress(Vec2 /*screen*/) {}
  virtual void pointerDrag(Vec2 /*screen*/) {}
  // Navigation that the control uses itself (a slider stepping); false lets it move the selection.
  virtual bool navigateWithin(NavDirection) { return false; }
  // Brings the visuals up to date with the state; the UiSystem calls it once a frame.
  virtual void refresh();

 private:
  bool interactable_ = true;
  int pressCount_ = 0;  // pointers holding it down while inside
  Tints tints_;
  Ref<Image> tintTarget_;
  std::array<Ref<Object>, 4> neighbours_;
};

}  // namespace vx
