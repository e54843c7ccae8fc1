#pragma once
// The window's full screen, vsync and pixel-exact scaling as the player left them: kept in the
// store (the key table's video keys) and handed to the world's display settings, which the
// window backend applies.
#include "engine/platform/Display.h"

namespace vx {
class Store;
class World;
}  // namespace vx

namespace game::display_options {

vx::platform::DisplaySettings load(const vx::Store& store);
void save(vx::Store& store, const vx::platform::DisplaySettings& settings);
// Loads the stored settings into the world's display and keeps every later change.
void bind(vx::World& world);

}  // namespace game::display_options
