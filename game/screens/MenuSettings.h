#pragma once
// Settings of the build that the menus show or open: the maker's web pages and the support
// mail address, from "values/settings", their one place (a missing file or key: logged, and
// that link stays empty and opens nothing).
#include <string>

namespace vx {
class Assets;
}

namespace game {

struct MenuSettings {
  std::string website, newsletter, socialPage, supportMail;

  static MenuSettings load(const vx::Assets& assets);
  static constexpr const char* kAsset = "values/settings";
};

// The version of this build ("0.1.1").
const char* AppVersion();

}  // namespace game
