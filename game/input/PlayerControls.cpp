/*
 * Builds the touch controls as a small tree of objects under the controller's own and wires them
 * to it. The fire and pause buttons call the controller from their press and release events, while
 * the joystick gets its own component, which handles its drags itself. The tree is built in any
 * case, and wanted() only decides whether it starts active.
 */
#include "game/input/PlayerControls.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/input/Controller.h"
#include "game/input/VirtureJoyStick.h"
#include "game/progress/StoreKeys.h"

namespace player_controls {
namespace {

// Canvas units of the 1280 x 720 reference screen; the battlefield fills the middle.
constexpr vx::Vec2 kPadSize{210, 210}, kKnobSize{100, 100}, kFireSize{150, 150}, kPauseSize{80, 80};
constexpr vx::Color kPressed{0.7f, 0.7f, 0.7f, 1};

// The offset counts from the anchor with y down: anchor {0, 1} is the bottom left corner, so {160,
// -170} lies 160 to the right of it and 170 above.
vx::Object* place(vx::World& w, const char* name, vx::Object* parent, vx::Vec2 size, vx::Vec2 offset, vx::Vec2 anchor) {
  vx::Object* o = w.create(name, parent);
  o->add<vx::RectLayout>(size, offset, anchor);
  return o;
}

}  // namespace

bool wanted(vx::World& world) {
  return world.service<vx::Input>().touchScreenPresent() ||
         game::keys::read(world.context().store(), game::keys::kTouchControls) == 1;
}

vx::Object* addPlayerControls(vx::World& w, Controller& controller) {
  // The callbacks outlive this call, so they hold a reference they can test before each use
  // instead of the bare controller.
  const vx::Ref<Controller> reader(&controller);
  vx::Object* root = w.create("PlayerControls", &controller.object());
  root->add<vx::RectLayout>()->stretch();

  // Bottom left: the joystick; its knob is its first child.
  vx::Object* pad = place(w, "JoyStick", root, kPadSize, {160, -170}, {0, 1});
  pad->add<vx::Image>("touch_joystick_base");
  pad->add<VirtureJoyStick>();
  // The knob lies over the pad, so it must let the pointer through for a press on it to reach the
  // joystick below.
  place(w, "Knob", pad, kKnobSize, {0, 0}, {0.5f, 0.5f})->add<vx::Image>("touch_joystick_knob")->setCatchesPointer(false);

  // Bottom right: fire while held.
  vx::Object* fire = place(w, "FireButton", root, kFireSize, {-160, -140}, {1, 1});
  auto* fireImage = fire->add<vx::Image>("touch_fire");
  auto* fireEvents = fire->add<vx::DragEvents>();
  fireEvents->pressed = [reader, fireImage](const vx::DragEvent&) {
    fireImage->setColor(kPressed);
    if (reader) reader->OnFire();
  };
  fireEvents->released = [reader, fireImage](const vx::DragEvent&) {
    fireImage->setColor(vx::Color::white());
    if (reader) reader->OnFireRelease();
  };

  // Top left: pause, on a release inside the button (no selection frame on a touch screen).
  vx::Object* pause = place(w, "PauseButton", root, kPauseSize, {70, 70}, {0, 0});
  auto* pauseImage = pause->add<vx::Image>("touch_pause");
  auto* pauseEvents = pause->add<vx::DragEvents>();
  pauseEvents->pressed = [pauseImage](const vx::DragEvent&) { pauseImage->setColor(kPressed); };
  pauseEvents->released = [reader, pauseImage](const vx::DragEvent& e) {
    pauseImage->setColor(vx::Color::white());
    // Sliding off the button before letting go cancels the pause, though the colour is restored
    // either way.
    if (e.inside && reader) reader->OnPause();
  };

  controller.fireButton = fire;
  controller.pauseButton = pause;
  root->setActive(wanted(w));
  return root;
}

}  // namespace player_controls
