#pragma once
// The settings of the house-ad network, from one table (assets/values/house_ads.json):
//   { "loadDelaySeconds": 1.5, "fillRate": 0.9, "failureRate": 0.05,
//     "reward": { "type": "coins", "amount": 50 },
//     "adUnits": { "<setting name>": { "id": "...", "format": "banner|interstitial|rewarded" } },
//     "testDevices": [ ["<device id, lower-case hex>", "<test-device id>", "<label>"] ],
//     "creatives": [ { "name": "...", "format": "...", "sprite": "...", "headline": "...",
//                      "text": "...", "seconds": 10 } ] }
// A request waits loadDelaySeconds, then fails with failureRate (a network fault), else fills
// with fillRate, else reports no fill. Wrong entries are logged and skipped.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/Ads.h"

namespace vx::sdk {

// One piece of our own art that an ad shows: a sprite sheet (its frames play in a loop), a
// headline and a line of text, and how long a video runs.
struct HouseCreative {
  std::string name;
  AdFormat format = AdFormat::Interstitial;
  std::string sprite;
  std::string headline;
  std::string text;
  double seconds = 0;  // videos: 5 to 15
};

struct HouseAdUnit {
  std::string id;
  AdFormat format = AdFormat::Interstitial;
};

struct HouseAdSettings {
  double loadDelaySeconds = 1.5;
  double fillRate = 1;
  double failureRate = 0;
  std::string rewardType = "coins";
  double rewardAmount = 50;
  std::map<std::string, HouseAdUnit, std::less<>> adUnits;  // by setting name
  std::vector<HouseCreative> creatives;

  static constexpr double kShortestVideo = 5, kLongestVideo = 15;

  // `source` names the table in log lines.
  static HouseAdSettings parse(const nlohmann::json& table, std::string_view source);
  // The unit with that id, if any.
  const HouseAdUnit* unitWithId(std::string_view id) const;
  // The id set under that name; "" (logged) when there is none.
  std::string unitId(std::string_view name) const;
};

std::optional<AdFormat> adFormatNamed(std::string_view name);

}  // namespace vx::sdk
