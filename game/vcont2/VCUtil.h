#pragma once
// Menu navigation by controller phones. A phone's button counts when it is let go, not when it
// is pressed: a released direction moves the selection (only the first of up, down, left,
// right released in one frame), a released fire clicks the selected control. Two phones act as
// one: a button still held on either suppresses the release until both let go. The menus get
// these steps through the UI's action layer (PhoneMenuActions), so every screen has them.
#include "engine/ui/UiActions.h"

namespace vx {
class Object;
class UiSystem;
class World;
}  // namespace vx

namespace vcont2 {

class VCUtil {
 public:
  static VCUtil& instance();

  bool bUpPrev = false, bDownPrev = false, bLeftPrev = false, bRightPrev = false, bFirePrev = false;

  // This frame's step, as menu actions pushed (Up, Down, Left, Right or Submit).
  vx::UiActionSet UpdateNavigateSelectable();
  // Forget what was held, and clear fire and start of slots 0 and 1 (a menu that opens must not
  // act on a button that was down before it).
  static void ResetButtons();
  void ResetButtonsImplem();
  static void SetSelectedGameObject(vx::UiSystem& ui, vx::Object* control);
};

// The phones as a source of the menus' actions.
class PhoneMenuActions : public vx::UiActionSource {
 public:
  vx::UiActionSample read() override { return {{}, VCUtil::instance().UpdateNavigateSelectable()}; }
};

// Adds the phones' source to this world's menus.
void addPhoneMenuActions(vx::World& world);

}  // namespace vcont2
