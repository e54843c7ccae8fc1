#pragma once
// The engine's log: levelled lines to stderr and, once a file is opened, to that file too.
// Use: vx::log::warn("level ", n, " has no tank line");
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
bool openFile(const std::string& path);
// Receives every line that passes the level; tests use it to see what was logged. Empty: none.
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
