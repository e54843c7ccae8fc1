#include "engine/sdk/Analytics.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace vx::sdk {
bool RecordingAnalytics::has(std::string_view name) const { return last(name) != nullptr; }

const AnalyticsEvent* RecordingAnalytics::last(std::string_view name) const {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

FileAnalytics::FileAnalytics(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  out_.open(path, std::ios::app);
  if (!out_) log::warn("analytics: cannot open ", path, "; events are dropped");
}

void FileAnalytics::logEvent(const AnalyticsEvent& event) {
  if (!out_) return;
  nlohmann::json params = nlohmann::json::object();
  for (const auto& p : event.params)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  out_ << nlohmann::json{{"event", event.name}, {"params", params}}.dump() << '\n' << std::flush;
}

void FileAnalytics::setUserProperty(std::string_view name, std::string_view value) {
  if (out_) out_ << nlohmann::json{{"user_property", name}, {"value", value}}.dump() << '\n' << std::flush;
}

void FileAnalytics::setUserId(std::string_view id) {
  if (out_) out_ << nlohmann::json{{"user_id", id}}.dump() << '\n' << std::flush;
}

}  // namespace vx::sdk
