#pragma once
// The analytics event of a pressed button: the standard select-content event with the content
// type "button" and the item's name.
#include <string_view>

namespace vx::sdk {
class Analytics;
}

namespace game {

void LogButtonEvent(vx::sdk::Analytics& analytics, std::string_view itemName);

}  // namespace game
