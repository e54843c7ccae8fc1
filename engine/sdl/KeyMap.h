#pragma once
// SDL's physical key positions as the engine's keys. Positions, not layout letters: W/A/S/D
// and the fire keys sit where the game expects them on every keyboard layout.
#include <SDL2/SDL_scancode.h>

#include <optional>

#include "engine/input/Key.h"

namespace vx::sdl {

std::optional<Key> keyFromScancode(SDL_Scancode code);

}  // namespace vx::sdl
