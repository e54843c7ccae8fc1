/*
 * Fills the analytics file settings from the data folder and two whole numbers of the settings
 * asset.
 */
#include "game/services/AnalyticsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/screens/MenuSettings.h"

namespace game {

vx::sdk::AnalyticsFileSettings AnalyticsSettings::load(const vx::Assets& assets, const std::filesystem::path& dataFolder) {
  vx::sdk::AnalyticsFileSettings s;
  s.path = (dataFolder / "analytics.jsonl").string();
  auto table = assets.json(MenuSettings::kAsset);
  // An empty object stands in for an unusable asset, so both lookups below fail in the ordinary
  // way and keep their defaults.
  if (!table || !table->is_object()) table = nlohmann::json::object();
  // Takes only an integer that reaches the least value: for analyticsMaxBytes 1024 is accepted,
  // while 1023 and 2048.0 are refused. The comparison is made in 64 bits, before the cast to the
  // field's own type.
  auto number = [&](const char* key, int64_t least, auto& into) {
    const auto it = table->find(key);
    if (it != table->end() && it->is_number_integer() && it->get<int64_t>() >= least)
      into = static_cast<std::remove_reference_t<decltype(into)>>(it->get<int64_t>());
    else vx::log::warn("settings: no usable \"", key, "\" in ", MenuSettings::kAsset, "; analytics keep ", into);
  };
  number("analyticsMaxBytes", 1024, s.maxBytes);
  number("analyticsKeepFiles", 0, s.keepFiles);
  return s;
}

}  // namespace game
