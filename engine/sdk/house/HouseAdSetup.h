#pragma once
// The house-ad network of a content folder: its settings from values/house_ads, and a creative
// counts as drawable when the art manifest (sprites/sprites) names its sprite and the picture
// file is there. A missing settings table leaves the network without settings (no ad loads).
#include <cstdint>
#include <memory>

#include "engine/sdk/HouseAds.h"

namespace vx {

class Assets;

inline constexpr const char* kHouseAdTable = "values/house_ads";

std::unique_ptr<sdk::HouseAds> makeHouseAds(const Assets& assets, uint64_t seed);

}  // namespace vx
