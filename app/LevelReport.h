#pragma once
// A level run's summary as the one JSON line a headless level run (and a window run that
// records or replays) prints; scripts read its fields by name.
#include <string>

#include "game/scenes/LevelRun.h"

namespace app {

std::string levelReportJson(const LevelRunReport& report, const LevelRunRequest& request);

}  // namespace app
