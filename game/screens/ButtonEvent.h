#pragma once
// The analytics event of a pressed button: the standard select-content event with the content
// type "button" and the item's name.
#include <string_view>

namespace game {

void LogButtonEvent(std::string_view itemName);

}  // namespace game
