/*
 * Reads the link's settings from a JSON table, starting from the struct's defaults and overwriting
 * one field at a time, so that one bad entry does not cost the others.
 */
#include "game/vcont2/LinkSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/screens/MenuSettings.h"

namespace vcont2 {

LinkSettings LinkSettings::load(const vx::Assets& assets) {
  LinkSettings s;
  const char* asset = game::MenuSettings::kAsset;
  const auto table = assets.json(asset);
  if (!table || !table->is_object()) {
    vx::log::warn("settings: ", asset, " missing or not a table; the link uses its defaults");
    return s;
  }
  // The returned pointer points into `table` and is valid only while that local lives; callers
  // copy the value out at once.
  auto entry = [&](const char* key, auto check) -> const nlohmann::json* {
    auto it = table->find(key);
    if (it != table->end() && check(*it)) return &*it;
    vx::log::warn("settings: ", asset, " has no usable \"", key, "\"; the link's default stays");
    return nullptr;
  };
  if (auto* v = entry("applicationId", [](const auto& j) { return j.is_string() && !j.template get<std::string>().empty(); }))
    s.applicationId = v->get<std::string>();
  // The type is tested first because `get` throws on a wrong type. 38457 passes; 0, 70000, 38457.0
  // and "38457" keep the default.
  if (auto* v = entry("linkPort", [](const auto& j) { return j.is_number_integer() && j.template get<int>() >= 1 && j.template get<int>() <= 65535; }))
    s.port = static_cast<uint16_t>(v->get<int>());
  if (auto* v = entry("padPort", [](const auto& j) { return j.is_number_integer() && j.template get<int>() >= 1 && j.template get<int>() <= 65535; }))
    s.padPort = static_cast<uint16_t>(v->get<int>());
  if (auto* v = entry("linkSilenceSeconds", [](const auto& j) { return j.is_number() && j.template get<double>() > 0; }))
    s.silenceSeconds = v->get<double>();
  // An empty page is accepted here, unlike an empty application id.
  if (auto* v = entry("permissionHelpPage", [](const auto& j) { return j.is_string(); })) s.permissionHelpPage = v->get<std::string>();
  return s;
}

}  // namespace vcont2
