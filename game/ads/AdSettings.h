#pragma once
// The ad settings of the build, from the house-ad network's table (values/house_ads): the
// ad-unit ids by the names the ad wrappers know them by, and the developers' test devices.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vx {
class Assets;
}

namespace game {

// Setting names of the ad units.
inline constexpr std::string_view cstrAdmobBanner_VX2D = "cstrAdmobBanner_VX2D";
inline constexpr std::string_view cstrAdmobInter_VX2D = "cstrAdmobInter_VX2D";
inline constexpr std::string_view cstrAdmobAdUnit_RewardedVideo_vx2d = "cstrAdmobAdUnit_RewardedVideo_vx2d";
// The small plugin's banner and interstitial.
inline constexpr std::string_view kPluginBannerUnit = "bannerId";
inline constexpr std::string_view kPluginVideoUnit = "videoId";

struct AdSettings {
  // The id set under that name; "" (logged) when the table or the name is missing.
  static std::string unitId(const vx::Assets& assets, std::string_view name);
  // Rows of the test-device table: device id (lower-case hex), test-device id, label.
  static std::vector<std::array<std::string, 3>> testDevices(const vx::Assets& assets);
};

}  // namespace game
