#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace vx::log {
namespace {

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

struct State {
  Level level = initialLevel();
  bool quiet = false;
  std::ofstream file;
  std::function<void(Level, std::string_view)> sink;
};

State& state() {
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
void setSink(std::function<void(Level, std::string_view)> sink) { state().sink = std::move(sink); }

bool openFile(const std::string& path) {
  auto& s = state();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void write(Level l, std::string_view text) {
  auto& s = state();
  if (l < s.level) return;
  if (!s.quiet) std::cerr << "[" << name(l) << "] " << text << '\n';
  if (s.file.is_open()) s.file << "[" << name(l) << "] " << text << '\n' << std::flush;
  if (s.sink) s.sink(l, text);
}

}  // namespace vx::log
