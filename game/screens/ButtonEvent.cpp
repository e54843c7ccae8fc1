/*
 * Builds one select-content event from the analytics layer's standard names and logs it, with the
 * item name copied into a string the event owns.
 */
#include "game/screens/ButtonEvent.h"

#include <string>

#include "engine/sdk/Analytics.h"

namespace game {

void LogButtonEvent(vx::sdk::Analytics& analytics, std::string_view itemName) {
  namespace std_names = vx::sdk::standard;
  analytics.logEvent(vx::sdk::AnalyticsEvent{
      std::string(std_names::kSelectContent),
      {{std::string(std_names::kContentType), std::string("button")}, {std::string(std_names::kItemName), std::string(itemName)}}});
}

}  // namespace game
