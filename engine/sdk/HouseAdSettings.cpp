/*
 * Turns a JSON table into house ad settings, starting from the defaults and replacing only what
 * the table gives in a usable form. A bad entry costs only itself: a wrong scalar keeps its
 * default, and an incomplete ad unit or creative is skipped with a warning. The lookups at the end
 * go both ways between a unit's name and its id.
 */
#include "engine/sdk/HouseAdSettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace vx::sdk {
namespace {

// A missing key gives the default silently, while a value of the wrong type also warns. Numbers
// are forced into 0 to 1, so 1.5 becomes 1.
double share(const nlohmann::json& table, const char* key, double def, std::string_view source) {
  const auto it = table.find(key);
  if (it == table.end()) return def;
  if (!it->is_number()) {
    log::warn("house ads: ", source, ": ", key, " is not a number; ", def, " is used");
    return def;
  }
  return std::clamp(it->get<double>(), 0.0, 1.0);
}

// Missing and non-string values both come back empty, which parse() treats as not given.
std::string text(const nlohmann::json& node, const char* key) {
  const auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<AdFormat> adFormatNamed(std::string_view name) {
  if (name == "banner") return AdFormat::Banner;
  if (name == "interstitial") return AdFormat::Interstitial;
  if (name == "rewarded") return AdFormat::Rewarded;
  return std::nullopt;
}

HouseAdSettings HouseAdSettings::parse(const nlohmann::json& table, std::string_view source) {
  HouseAdSettings s;
  if (!table.is_object()) {
    log::warn("house ads: ", source, " is not a table; defaults are used");
    return s;
  }
  // A negative delay becomes 0; a value that is not a number keeps the default without a warning.
  if (const auto it = table.find("loadDelaySeconds"); it != table.end() && it->is_number())
    s.loadDelaySeconds = std::max(0.0, it->get<double>());
  s.fillRate = share(table, "fillRate", s.fillRate, source);
  s.failureRate = share(table, "failureRate", s.failureRate, source);
  if (const auto it = table.find("reward"); it != table.end() && it->is_object()) {
    // Type and amount are taken separately, so a table may change one and keep the default of the
    // other.
    if (const std::string type = text(*it, "type"); !type.empty()) s.rewardType = type;
    if (const auto a = it->find("amount"); a != it->end() && a->is_number()) s.rewardAmount = a->get<double>();
  }
  if (const auto it = table.find("adUnits"); it != table.end() && it->is_object()) {
    for (const auto& [name, unit] : it->items()) {
      const auto format = unit.is_object() ? adFormatNamed(text(unit, "format")) : std::nullopt;
      if (!format || text(unit, "id").empty()) {
        log::warn("house ads: ", source, ": the ad unit ", name, " needs an id and a format; skipped");
        continue;
      }
      s.adUnits[name] = {text(unit, "id"), *format};
    }
  }
  if (const auto it = table.find("creatives"); it != table.end() && it->is_array()) {
    for (const auto& node : *it) {
      const auto format = node.is_object() ? adFormatNamed(text(node, "format")) : std::nullopt;
      if (!format || text(node, "sprite").empty()) {
        log::warn("house ads: ", source, ": a creative needs a format and a sprite; skipped");
        continue;
      }
      HouseCreative c{text(node, "name"), *format, text(node, "sprite"), text(node, "headline"), text(node, "text"), 0};
      if (const auto sec = node.find("seconds"); sec != node.end() && sec->is_number()) c.seconds = sec->get<double>();
      // Comes after the seconds are read, so a rewarded creative that gives none is clamped from 0
      // into the allowed range. Other formats keep their number as read.
      if (c.format == AdFormat::Rewarded) c.seconds = std::clamp(c.seconds, kShortestVideo, kLongestVideo);
      s.creatives.push_back(std::move(c));
    }
  }
  return s;
}

// The map is keyed by name, so this scans it; if two units share an id, the first in map order is
// returned. The pointer is good only while that entry stays in adUnits.
const HouseAdUnit* HouseAdSettings::unitWithId(std::string_view id) const {
  for (const auto& [name, unit] : adUnits)
    if (unit.id == id) return &unit;
  return nullptr;
}

// An unknown name warns on each call and gives an empty id, so the caller must be ready for one.
std::string HouseAdSettings::unitId(std::string_view name) const {
  const auto it = adUnits.find(name);
  if (it != adUnits.end()) return it->second.id;
  log::warn("house ads: no ad unit is set as ", name);
  return {};
}

}  // namespace vx::sdk
