/*
 * Carries three window switches between the store, where each is an int, and the world's display;
 * once bound, a change the display reports is written back and saved.
 */
#include "game/progress/DisplayOptions.h"

#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/progress/StoreKeys.h"

namespace game::display_options {

// Only a stored 1 counts as on, so 0, 2 and -1 read as off.
vx::platform::DisplaySettings load(const vx::Store& store) {
  return {keys::read(store, keys::kFullscreen) == 1, keys::read(store, keys::kVsync) == 1, keys::read(store, keys::kPixelExact) == 1};
}

void save(vx::Store& store, const vx::platform::DisplaySettings& s) {
  keys::write(store, keys::kFullscreen, s.fullscreen ? 1 : 0);
  keys::write(store, keys::kVsync, s.vsync ? 1 : 0);
  keys::write(store, keys::kPixelExact, s.pixelExact ? 1 : 0);
  keys::save(store);
}

void bind(vx::World& world) {
  auto& display = world.service<vx::platform::Display>();
  vx::Store& store = world.context().store();
  display.load(load(store));
  // The listener keeps a reference to the store, so the store must outlive it.
  display.setListener([&store](const vx::platform::DisplaySettings& s) { save(store, s); });
}

}  // namespace game::display_options
