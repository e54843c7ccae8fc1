/*
 * Reads the menus' links and mail address from one JSON table, afresh at each load, so that a bad
 * entry leaves only its own field empty.
 */
#include "game/screens/MenuSettings.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#ifndef VX_APP_VERSION
// Used only when the build does not define a version itself.
#define VX_APP_VERSION "0.0.0"
#endif

namespace game {

MenuSettings MenuSettings::load(const vx::Assets& assets) {
  MenuSettings s;
  const auto table = assets.json(kAsset);
  if (!table || !table->is_object()) {
    vx::log::warn("settings: ", kAsset, " missing or not a table; the menus' links open nothing");
    return s;
  }
  // A value that is present but not a string counts as missing.
  auto take = [&](const char* key, std::string& into) {
    auto it = table->find(key);
    if (it != table->end() && it->is_string()) into = it->get<std::string>();
    else vx::log::warn("settings: ", kAsset, " has no text \"", key, "\"; that link opens nothing");
  };
  take("website", s.website);
  take("newsletter", s.newsletter);
  take("socialPage", s.socialPage);
  take("supportMail", s.supportMail);
  return s;
}

const char* AppVersion() { return VX_APP_VERSION; }

}  // namespace game
