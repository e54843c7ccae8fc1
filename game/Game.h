#pragma once
// Everything the game puts into a world before the first scene loads: templates, scenes and
// the game's data. Each subsystem adds its own registration call in Game.cpp.
namespace vx {
class World;
}

namespace game {

void registerContent(vx::World& world);

}  // namespace game
