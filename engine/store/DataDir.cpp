#include "engine/store/DataDir.h"

#include <cstdlib>
#include <utility>

namespace vx {
namespace {

std::filesystem::path& overrideDir() {
  static std::filesystem::path dir;
  return dir;
}

// The XDG rules say a relative value is to be ignored, as if unset.
std::filesystem::path absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path p = value;
  return p.is_absolute() ? p : std::filesystem::path{};
}

}  // namespace

std::filesystem::path dataDir() {
  if (!overrideDir().empty()) return overrideDir();
  if (auto xdg = absoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "varnox2d";
  if (auto home = absoluteEnv("HOME"); !home.empty()) return home / ".local" / "share" / "varnox2d";
  return "varnox2d";
}

void setDataDirOverride(std::filesystem::path dir) { overrideDir() = std::move(dir); }

}  // namespace vx
