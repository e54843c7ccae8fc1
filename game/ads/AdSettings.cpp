/*
 * Reads ad-unit ids and test-device rows from the house-ad table, asking the assets for the table
 * on each call and keeping no state of its own.
 */
#include "game/ads/AdSettings.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/sdk/HouseAdSettings.h"
#include "engine/sdk/house/HouseAdSetup.h"

namespace game {

std::string AdSettings::unitId(const vx::Assets& assets, std::string_view name) {
  const auto table = assets.json(vx::kHouseAdTable);
  if (!table) {
    vx::log::warn("ads: no ", vx::kHouseAdTable, "; the ad unit ", name, " has no id");
    return {};
  }
  return vx::sdk::HouseAdSettings::parse(*table, vx::kHouseAdTable).unitId(name);
}

std::vector<std::array<std::string, 3>> AdSettings::testDevices(const vx::Assets& assets) {
  std::vector<std::array<std::string, 3>> rows;
  const auto table = assets.json(vx::kHouseAdTable);
  // The tests run from the outside in, so the key is indexed only once it is known to exist. A
  // missing table or list gives an empty result without a warning.
  if (!table || !table->is_object() || !table->contains("testDevices") || !(*table)["testDevices"].is_array()) return rows;
  for (const auto& row : (*table)["testDevices"]) {
    // A bad row costs only itself: two texts or a number among three are skipped and the rows
    // after it are still read. The get calls below rely on these type tests.
    if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string() || !row[2].is_string()) {
      vx::log::warn("ads: a test-device row is not three texts; skipped");
      continue;
    }
    rows.push_back({row[0].get<std::string>(), row[1].get<std::string>(), row[2].get<std::string>()});
  }
  return rows;
}

}  // namespace game
