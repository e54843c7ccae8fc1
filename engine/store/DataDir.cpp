#include "engine/store/DataDir.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

std::string dataDirProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  auto target = std::filesystem::absolute(dir, ec);
  if (ec) return ec.message();
  if (!target.has_filename()) target = target.parent_path();  // "data/" is "data"
  // The folder itself, or the nearest parent that exists, where it would be made.
  auto existing = target;
  while (!std::filesystem::exists(std::filesystem::symlink_status(existing, ec)) && existing.has_relative_path())
    existing = existing.parent_path();
  const bool itself = existing == target;
  if (!std::filesystem::is_directory(existing, ec)) return (itself ? std::string("it") : existing.string()) + " is not a folder";
  if (::access(existing.c_str(), W_OK | X_OK) != 0)
    return (itself ? std::string("cannot write in it (") : "cannot make it in " + existing.string() + " (") +
           std::strerror(errno) + ")";
  return "";
}

}  // namespace vx
