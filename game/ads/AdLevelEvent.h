#pragma once
// The level event the ad wrappers log: the current level's name ("set-1 lev5", from the level
// set and the loaded map's number) and the character "player1".
#include <string_view>

namespace vx {
class Context;
}

namespace game {

void LogAdLevelEvent(vx::Context& context, std::string_view name);

}  // namespace game
