#pragma once
// Where the analytics file goes and when it rotates: analytics.jsonl in the data folder, the
// size limit and the number of old files from values/settings ("analyticsMaxBytes",
// "analyticsKeepFiles"; a missing or unusable one keeps its default, logged).
#include <filesystem>

#include "engine/sdk/Analytics.h"

namespace vx {
class Assets;
}

namespace game {

struct AnalyticsSettings {
  static vx::sdk::AnalyticsFileSettings load(const vx::Assets& assets, const std::filesystem::path& dataFolder);
};

}  // namespace game
