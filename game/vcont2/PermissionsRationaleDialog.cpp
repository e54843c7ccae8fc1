/*
 * Builds a two-button question window in code and decides at each update whether it shows. The
 * button handlers only set flags and, for Yes, ask the device; onUpdate turns the flags into
 * visibility. windowOpen belongs to one dialog, while bDenied and bPermissionGot are static and
 * outlast it. onDestroy removes the window if it still exists.
 */
#include "game/vcont2/PermissionsRationaleDialog.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/vcont2/ScreenParts.h"

namespace vcont2 {

void PermissionsRationaleDialog::CheckPermissionGot(const vx::platform::Device& device) {
  bPermissionGot = device.locationGranted;
}

void PermissionsRationaleDialog::onCreate() {
  if (!object().get<vx::Canvas>()) object().add<vx::Canvas>()->setSortingOrder(100);
  // Design units to the canvas's 1280 x 720: the window keeps its place on any screen.
  const float sx = 1280 / DesignWidth, sy = 720 / DesignHeight;
  // Anchor and pivot sit at the top-left corner, so x and y count from there. With a 640 x 480
  // design the scales are 2 and 1.5: the window's corner (170, 190) lands at (340, 285) and its
  // 300 x 100 becomes 600 x 150, centred on the canvas.
  auto place = [&](vx::Object* o, float x, float y, float w, float h) {
    auto* layout = o->get<vx::RectLayout>();
    layout->setAnchor({0, 0});
    layout->setPivot({0, 0});
    layout->setOffset({x * sx, y * sy});
    layout->setSize({w * sx, h * sy});
  };
  vx::World& w = world();
  vx::Object* window = parts::panel(w, &object(), "PermissionsWindow", {}, {}, {0.15f, 0.15f, 0.2f, 0.97f});
  window->get<vx::Image>()->setCatchesPointer(true);
  place(window, DesignWidth / 2 - 150, DesignHeight / 2 - 50, kDialogWidth, kDialogHeight);
  window->add<vx::FocusScope>();
  auto* title = parts::label(w, window, "Title", "Permissions Request Dialog", {}, {}, 20, vx::TextAlign::Top);
  title->object().get<vx::RectLayout>()->stretch(4);
  // Children are placed in the window's own design units, offset from its top-left.
  auto placeIn = [&](vx::Object* o, float x, float y, float wd, float h) { place(o, x, y, wd, h); };
  // The game's sentence on one line: small enough to fit the window.
  auto* text = parts::label(w, window, "Text", "Please allow Location Permission - Needed for Bluetooth Pairing to work.", {}, {}, 13);
  placeIn(&text->object(), 10, 20, 280, 50);
  auto* yes = parts::button(w, window, "Yes", "Yes", {}, {}, [this] {
    // The check below records only what the device reports right after the request; windowOpen
    // closes the window whatever that is.
    context().device().requestLocation();
    windowOpen = false;
    CheckPermissionGot(context().device());
  }, 20);
  placeIn(&yes->object(), 10, 70, 100, 20);
  auto* no = parts::button(w, window, "No", "No", {}, {}, [this] {
    // bDenied is static, so a dialog created later stays hidden too until something clears it.
    windowOpen = false;
    bDenied = true;
  }, 20);
  placeIn(&no->object(), 190, 70, 100, 20);
  window->get<vx::FocusScope>()->setFirstSelected(&yes->object());
  window_ = window;
}

void PermissionsRationaleDialog::onUpdate() {
  if (vx::Object* window = window_.get()) window->setActive(windowOpen && !bDenied && !bPermissionGot);
}

void PermissionsRationaleDialog::onDestroy() {
  if (vx::Object* window = window_.get()) world().destroy(window);
}

}  // namespace vcont2
