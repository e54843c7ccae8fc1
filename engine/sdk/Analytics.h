#pragma once
// Analytics: named events with text or 64-bit integer parameters, user properties and a
// user id. Fire and forget; nothing reads results back. The stand-in appends JSON lines to a
// file; tests use the recording one.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::sdk {

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, int64_t> value;
  bool operator==(const AnalyticsParam&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
  bool operator==(const AnalyticsEvent&) const = default;
};

// The service's standard event and parameter names.
namespace standard {
inline constexpr std::string_view kSelectContent = "select_content";
inline constexpr std::string_view kLevelStart = "level_start";
inline constexpr std::string_view kLevelEnd = "level_end";
inline constexpr std::string_view kLevelUp = "level_up";
inline constexpr std::string_view kContentType = "content_type";
inline constexpr std::string_view kItemName = "item_name";
inline constexpr std::string_view kLevelName = "level_name";
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kCharacter = "character";
inline constexpr std::string_view kSuccess = "success";
}  // namespace standard

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void logEvent(const AnalyticsEvent& event) = 0;
  virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void setUserId(std::string_view id) = 0;

  void logEvent(std::string_view name) { logEvent(AnalyticsEvent{std::string(name), {}}); }
  void logEvent(std::string_view name, std::string_view param, int64_t value) {
    logEvent(AnalyticsEvent{std::string(name), {{std::string(param), value}}});
  }
};

// Keeps everything in memory, in order.
class RecordingAnalytics : public Analytics {
 public:
  using Analytics::logEvent;
  void logEvent(const AnalyticsEvent& event) override { events.push_back(event); }
  void setUserProperty(std::string_view name, std::string_view value) override {
    properties.emplace_back(std::string(name), std::string(value));
  }
  void setUserId(std::string_view id) override { userId = std::string(id); }
  bool has(std::string_view name) const;
  const AnalyticsEvent* last(std::string_view name) const;

  std::vector<AnalyticsEvent> events;
  std::vector<std::pair<std::string, std::string>> properties;
  std::string userId;
};

// Appends one JSON object a line: {"event": ..., "params": {...}} / {"user_property": ...}.
class FileAnalytics : public Analytics {
 public:
  explicit FileAnalytics(const std::string& path);
  using Analytics::logEvent;
  void logEvent(const AnalyticsEvent& event) override;
  void setUserProperty(std::string_view name, std::string_view value) override;
  void setUserId(std::string_view id) override;

 private:
  std::ofstream out_;
};

}  // namespace vx::sdk
