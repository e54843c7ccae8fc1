#include "game/services/GPGDemo.h"

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"

void GPGDemo::OnAchievement(vx::sdk::Analytics& analytics, const std::string& achievementID, double achProg) {
  vx::log::info("achievement ", achievementID, " at ", achProg, " (no game service signed in)");
  // -1: there is no local user.
  analytics.logEvent("on_achievement", "unknown_achievement", -1);
  analytics.setUserProperty("last_achievement", "unknown_achievement");
  analytics.setUserProperty("last_achievement__not_auth", "unknown_achievement");
}
