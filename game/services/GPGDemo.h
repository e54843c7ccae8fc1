#pragma once
// Stand-in for the game-services wrapper until sign-in and leaderboards land: achievements are
// reported to analytics as a player who is not signed in.
#include <string>

namespace vx::sdk {
class Analytics;
}

class GPGDemo {
 public:
  static void OnAchievement(vx::sdk::Analytics& analytics, const std::string& achievementID, double achProg);
};
