/*
 * Builds the HouseAds object from its settings table and a test of which sprites can be drawn,
 * based on the sprite manifest and the files on disk.
 */
#include "engine/sdk/house/HouseAdSetup.h"

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/Assets.h"

namespace vx {

std::unique_ptr<sdk::HouseAds> makeHouseAds(const Assets& assets, uint64_t seed) {
  std::optional<sdk::HouseAdSettings> settings;
  // Without the table the settings stay empty and are handed on that way.
  if (const auto table = assets.json(kHouseAdTable)) settings = sdk::HouseAdSettings::parse(*table, kHouseAdTable);
  // The pictures there are now: art is not added while the game runs.
  auto drawable = std::make_shared<std::set<std::string, std::less<>>>();
  if (const auto manifest = assets.json("sprites/sprites"); manifest && manifest->contains("sprites")) {
    for (const auto& [name, sheet] : (*manifest)["sprites"].items()) {
      if (!sheet.is_object() || !sheet.contains("file") || !sheet["file"].is_string()) continue;
      // With an error code, a failed file check skips the sprite and does not throw.
      std::error_code ec;
      if (std::filesystem::is_regular_file(assets.root() / "sprites" / sheet["file"].get<std::string>(), ec))
        drawable->insert(name);
    }
  }
  // The lambda shares ownership of the set, which therefore outlives this function.
  return std::make_unique<sdk::HouseAds>(std::move(settings), seed,
                                         [drawable](std::string_view sprite) { return drawable->count(sprite) > 0; });
}

}  // namespace vx
