#pragma once
// Analytics: named events with text or 64-bit integer parameters, user properties and a
// user id. Fire and forget; nothing reads results back. The file sink appends JSON lines to a
// file; tests use the recording one.
#include <cstdint>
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
inline constexpr std::string_view kLogin = "login";
inline constexpr std::string_view kPostScore = "post_score";
inline constexpr std::string_view kContentType = "content_type";
inline constexpr std::string_view kItemName = "item_name";
inline constexpr std::string_view kLevelName = "level_name";
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kCharacter = "character";
inline constexpr std::string_view kSuccess = "success";
inline constexpr std::string_view kScore = "score";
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

// Where the file sink writes and when it starts a new file.
struct AnalyticsFileSettings {
  std::string path;                      // e.g. <data folder>/analytics.jsonl
  uint64_t maxBytes = 1024 * 1024;       // a file that would grow past this is rotated first
  int keepFiles = 3;                     // old files kept: path.1 (newest) ... path.keepFiles
  size_t maxQueued = 8192;               // most lines waiting for the writer; more are dropped
};

// Appends one JSON object a line: {"time": "2026-01-02T03:04:05.678Z", "session": ..., "user":
// ... (null until known), "event": ..., "params": {...}} or {..., "user_property": ..., "value":
// ...}. The caller's thread only formats the line and queues it; a writer thread appends and
// flushes each line, so a frame never waits on the disk. A file that cannot be written is
// logged once (on the caller's thread, at its next call) and what follows is dropped. Lines
// beyond the queue's limit (a stalled disk must not eat memory) are dropped too: the first drop
// is logged, and so is the count once the writer has caught up.
class FileAnalytics : public Analytics {
 public:
  explicit FileAnalytics(const std::string& path);
  explicit FileAnalytics(AnalyticsFileSettings settings);
  ~FileAnalytics() override;  // writes out what is queued
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  using Analytics::logEvent;
  void logEvent(const AnalyticsEvent& event) override;
  void setUserProperty(std::string_view name, std::string_view value) override;
  void setUserId(std::string_view id) override;

  const std::string& session() const { return session_; }
  // Waits until every line queued so far is written (tests, and before the process ends).
  void flush();
  // Lines the writer has not taken up yet.
  size_t waiting() const;

 private:
  class Writer;
  void push(std::string line);
  // The line's shared head: time, session and user.
  std::string head() const;

  std::string session_;
  std::string user_;
  bool userKnown_ = false;
  bool failureLogged_ = false;
  uint64_t droppedWhileBehind_ = 0;  // lines refused since the queue last had room
  std::unique_ptr<Writer> writer_;
};

}  // namespace vx::sdk
