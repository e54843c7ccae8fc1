/*
 * Filters log lines, thins out repeats and writes the rest. write drops what is below the level,
 * counts each line by level and text, and passes on to emit what should be seen; emit sends it to
 * stderr, the file and the sink as each is set. Settings, the open file and the repeat counts all
 * live in the one State behind state().
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>

namespace vx::log {
namespace {

// Read once, when the State is built; an unknown value means Info.
Level initialLevel() {
  const char* env = std::getenv("VX_LOG_LEVEL");
  if (!env) return Level::Info;
  const std::string v = env;
  if (v == "debug") return Level::Debug;
  if (v == "warn") return Level::Warn;
  if (v == "error") return Level::Error;
  if (v == "off") return Level::Off;
  return Level::Info;
}

// How often one line has come lately.
struct Repeat {
  int64_t count = 0;
  std::chrono::steady_clock::time_point last;
};

struct State {
  Level level = initialLevel();
  bool quiet = false;
  std::ofstream file;
  std::string filePath;
  std::uintmax_t fileBytes = 0;
  std::uintmax_t fileLimit = kDefaultFileLimit;
  std::function<void(Level, std::string_view)> sink;
  std::unordered_map<std::string, Repeat> repeats;
};

constexpr std::size_t kRepeatsTracked = 1024;  // distinct lines remembered; then it starts over

// Strips trailing zeros and looks for a lone 1: 1000 ends at 1, while 120 stops at 12.
bool powerOfTen(int64_t n) {
  while (n >= 10 && n % 10 == 0) n /= 10;
  return n == 1;
}

State& state() {
  // Built on the first call, so logging already works from the constructors of other static
  // objects.
  static State s;
  return s;
}

const char* name(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
    case Level::Off: break;
  }
  return "";
}

}  // namespace

void setLevel(Level l) { state().level = l; }
Level level() { return state().level; }
void setQuiet(bool quiet) { state().quiet = quiet; }
void setSink(std::function<void(Level, std::string_view)> sink) {
  state().sink = std::move(sink);
  state().repeats.clear();
}

void setFileLimit(std::uintmax_t bytes) { state().fileLimit = bytes; }

bool openFile(const std::string& path) {
  auto& s = state();
  if (s.file.is_open()) s.file.close();
  s.filePath = path;
  if (path.empty()) return true;
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  s.file.open(path, std::ios::app);
  // Appending keeps the earlier content, so its size counts towards the limit from the start.
  const auto size = std::filesystem::file_size(path, ec);
  s.fileBytes = ec ? 0 : size;
  return s.file.is_open();
}

namespace {

// Starts a new file once this one is past the limit.
void rotateIfFull(State& s) {
  // Checked before a line is written, so a file can pass the limit by its last line.
  if (s.fileBytes < s.fileLimit) return;
  s.file.close();
  std::error_code ec;
  std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
  // If the rename failed, the old log is still under this name, and truncating would wipe it; it
  // is appended to instead.
  s.file.open(s.filePath, ec ? std::ios::app : std::ios::trunc);
  s.fileBytes = 0;
  if (ec) s.fileLimit = UINTMAX_MAX;  // cannot rotate: stop trying, rather than rename every line
}

void emit(State& s, Level l, std::string_view text) {
  if (!s.quiet) std::cerr << "[" << name(l) << "] " << text << '\n';
  if (s.file.is_open()) {
    rotateIfFull(s);
    s.file << "[" << name(l) << "] " << text << '\n' << std::flush;
    // The 9 stands for "[error] " and the newline; info and warn lines really take 8.
    s.fileBytes += text.size() + 9;
  }
  if (s.sink) s.sink(l, text);
}

}  // namespace

void write(Level l, std::string_view text) {
  auto& s = state();
  if (l < s.level) return;
  const auto now = std::chrono::steady_clock::now();
  // Keeps memory bounded when texts keep changing. The price is that lines still repeating are
  // shown afresh.
  if (s.repeats.size() >= kRepeatsTracked) s.repeats.clear();
  // The level's digit leads the key, so the same text as a warning and as an error is counted
  // apart.
  std::string key(1, static_cast<char>('0' + static_cast<int>(l)));
  key += text;
  Repeat& r = s.repeats[key];
  if (r.count > 0 && std::chrono::duration<double>(now - r.last).count() > kQuietSeconds) r.count = 0;
  // Updated for suppressed lines too, so the quiet time runs from the last occurrence, not from
  // the last line shown.
  r.last = now;
  const int64_t n = ++r.count;
  if (n <= kRepeatsShown) return emit(s, l, text);
  if (n % 10 == 0 && powerOfTen(n)) emit(s, l, std::string(text) + " (" + std::to_string(n) + " times)");
}

}  // namespace vx::log
