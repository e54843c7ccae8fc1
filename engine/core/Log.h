#pragma once
// The engine's log: levelled lines to stderr and, once a file is opened, to that file too.
// Use: vx::log::warn("level ", n, " has no tank line");
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace vx::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

// Lines below this level are dropped (default Info; VX_LOG_LEVEL=debug|info|warn|error|off).
void setLevel(Level level);
Level level();
// Also append every line to this file (created with its folder if missing). Empty path: stop.
// Past the size limit the file is moved to "<path>.1" (replacing an older one) and a new one
// begun, so the log never takes more than twice the limit on disk.
bool openFile(const std::string& path);
void setFileLimit(std::uintmax_t bytes);
inline constexpr std::uintmax_t kDefaultFileLimit = 4u << 20;

// A line repeated over and over (an event from an unplugged pad, a save that fails every time)
// is written kRepeatsShown times; after that only at the 10th, 100th, 1000th ... repeat, with
// the count. After kQuietSeconds without it, it counts from the start again.
inline constexpr int kRepeatsShown = 5;
inline constexpr double kQuietSeconds = 60;

// Receives every line that passes the level and the repeat limit; tests use it to see what was
// logged. Empty: none. Setting one starts the repeat counts afresh.
void setSink(std::function<void(Level, std::string_view)> sink);
// Keep lines off stderr (tests and benchmarks that expect noise).
void setQuiet(bool quiet);

void write(Level level, std::string_view text);

template <class... Args>
std::string concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args> void debug(const Args&... a) { if (level() <= Level::Debug) write(Level::Debug, concat(a...)); }
template <class... Args> void info(const Args&... a) { if (level() <= Level::Info) write(Level::Info, concat(a...)); }
template <class... Args> void warn(const Args&... a) { if (level() <= Level::Warn) write(Level::Warn, concat(a...)); }
template <class... Args> void error(const Args&... a) { if (level() <= Level::Error) write(Level::Error, concat(a...)); }

}  // namespace vx::log
