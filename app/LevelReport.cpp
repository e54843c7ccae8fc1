/*
 * Flattens a finished level run and the request that started it into one line of JSON, with keys
 * in the order they are assigned here.
 */
#include "app/LevelReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace app {

std::string levelReportJson(const LevelRunReport& report, const LevelRunRequest& request) {
  nlohmann::ordered_json j;
  j["level_set"] = request.levelSet;
  j["level"] = request.level;
  j["players"] = request.players;
  j["seed"] = request.seed;
  j["outcome"] = report.outcome;
  j["scene"] = report.scene;
  j["frames"] = report.frames;
  const auto& kills = report.kills;
  j["kills"] = {{"1", kills[0]}, {"2", kills[1]}, {"3", kills[2]}, {"4", kills[3]}};
  j["score"] = report.score;
  j["lives"] = report.lives;
  j["enemies_created"] = report.enemiesCreated;
  // Sixteen hex digits and the terminating null. The hash travels as text because many JSON
  // readers hold numbers as doubles, which lose digits above 2^53.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(report.stateHash));
  j["state_hash"] = hash;
  // Rounded to two decimals: 812.3456 becomes 812.35.
  j["frame_us"] = std::round(report.frameUs * 100) / 100;
  if (request.repeat) j["games"] = report.games;
  if (request.phones)
    j["phones"] = {{"connected", report.phonesConnected},
                   {"p1_moved", std::round(report.p1Moved * 1000) / 1000},
                   {"p1_fire_frames", report.p1FireFrames},
                   {"max_frame_us", std::round(report.maxFrameUs)}};
  return j.dump();
}

}  // namespace app
