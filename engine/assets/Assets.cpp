/*
 * Turns asset names into bytes, JSON tables or folder listings under one root folder. setRoot or
 * locate has to settle root_ before files can be found; until then just the overrides set in
 * memory answer. text and json go through load, which checks the name, tries the overrides, then
 * lets find pick a file and readFile fetch it; values wraps json. Failures come back as nullopt or
 * empty results with a log line where the cause is known, and a plain miss is left to the caller
 * to judge.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

bool isDir(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// For log lines: a refused name may hold a NUL.
std::string printable(std::string_view name) {
  std::string out;
  for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out;
}

// The regular files of a folder; a missing or unreadable folder has none.
std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code forms keep a failing folder from throwing. An error while stepping ends the
  // loop, and the files gathered so far are still returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (isFile(it->path())) files.push_back(it->path());
  return files;
}

// The folder of the program, its links resolved; empty when it cannot be told.
fs::path programFolder(const fs::path& exePath) {
  std::error_code ec;
  fs::path exe;
  // A path with a folder part is resolved from the working directory. A bare name says nothing
  // about where the program lives, so the link to the running executable is read instead.
  if (exePath.has_parent_path()) {
    exe = fs::absolute(exePath, ec);
    if (!ec) exe = fs::weakly_canonical(exe, ec);
  } else {
    exe = fs::read_symlink("/proc/self/exe", ec);
  }
  return ec ? fs::path() : exe.parent_path();
}

// True means the caller must stop; the warning has been written by then.
bool refused(std::string_view what, std::string_view name) {
  if (Assets::isSafeName(name)) return false;
  log::warn("assets: refused ", what, " '", printable(name), "'");
  return true;
}

std::optional<std::string> readFile(const fs::path& file, std::uint64_t maxBytes) {
  std::string why;
  auto bytes = files::readAll(file, maxBytes, why);
  if (!bytes) log::error("assets: cannot read ", file.string(), " (", why, ")");
  return bytes;
}

}  // namespace

bool Assets::isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The loop runs while start <= size so that a trailing slash is caught: "lvl/" has size 4, its
  // first part ends at 3, start becomes 4 and the empty part there is refused. For "lvl" start
  // becomes 4, past size 3, and the loop ends.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void Assets::setRoot(fs::path dir) {
  chosenRoot_ = std::move(dir);
  root_ = chosenRoot_;
}

bool Assets::locate(const fs::path& exePath) {
  // A folder given to setRoot is taken as it is, without testing that it exists.
  if (!chosenRoot_.empty()) {
    root_ = chosenRoot_;
    return true;
  }
  const fs::path exeDir = programFolder(exePath);

  std::vector<fs::path> candidates;
  if (const char* env = std::getenv("VX_ASSET_DIR"); env && *env) {
    if (isDir(env)) candidates.push_back(env);
    else log::warn("assets: VX_ASSET_DIR=", env, " is not a folder; ignoring it");
  }
  if (!exeDir.empty()) {
    candidates.push_back(exeDir / "assets");
    candidates.push_back((exeDir / ".." / "share" / "varnox2d" / "assets").lexically_normal());
  }
  // The order of the candidates is their priority: the first one that is a folder wins.
  const auto found = std::find_if(candidates.begin(), candidates.end(), isDir);
  if (found == candidates.end()) {
    // A root left from an earlier call must not survive a failed search; with it empty, find and
    // list give nothing.
    root_.clear();
    log::error("assets: no assets folder found (set VX_ASSET_DIR)");
    return false;
  }
  root_ = *found;
  log::info("assets: using ", root_.string());
  return true;
}

// Does not check the name itself, so callers must have passed it through refused first. The exact
// file wins over a match by stem. With map20.txt and map20.json in the folder, "Maps/map20" gives
// map20.json, the smaller file name, whatever order the directory is read in.
std::optional<fs::path> Assets::find(std::string_view name) const {
  if (root_.empty()) return std::nullopt;
  const fs::path exact = root_ / fs::path(name);
  if (isFile(exact)) return exact;
  const fs::path folder = exact.parent_path();
  const fs::path stem = exact.filename();
  if (!isDir(folder)) return std::nullopt;
  std::optional<fs::path> best;
  for (const fs::path& p : filesIn(folder))
    if (p.stem() == stem && (!best || p.filename() < best->filename())) best = p;
  return best;
}

std::optional<Assets::Loaded> Assets::load(std::string_view name, std::uint64_t maxBytes) const {
  if (refused("asset name", name)) return std::nullopt;
  if (const auto it = overrides_.find(name); it != overrides_.end()) {
    // An override over the limit fails the load; it does not fall back to a file of the same name.
    if (it->second.size() <= maxBytes) return Loaded{it->second, std::string(name) + " (override)"};
    log::error("assets: cannot read ", name, " (override of ", it->second.size(), " bytes, more than the ",
               maxBytes, " allowed)");
    return std::nullopt;
  }
  const auto file = find(name);
  if (!file) return std::nullopt;
  auto bytes = readFile(*file, maxBytes);
  if (!bytes) return std::nullopt;
  return Loaded{std::move(*bytes), file->string()};
}

std::optional<std::string> Assets::text(std::string_view name, std::uint64_t maxBytes) const {
  auto loaded = load(name, maxBytes);
  if (!loaded) return std::nullopt;
  return std::move(loaded->bytes);
}

std::optional<nlohmann::json> Assets::json(std::string_view name) const {
  // The bare name is tested before ".json" is added, because the suffix would hide a bad one: an
  // empty name would turn into ".json", which load accepts.
  if (refused("table name", name)) return std::nullopt;
  const auto loaded = load(std::string(name) + ".json");
  if (!loaded) return std::nullopt;
  try {
    return nlohmann::json::parse(loaded->bytes);
  } catch (const nlohmann::json::exception& e) {
    log::error("assets: ", loaded->source, " is not valid JSON: ", e.what());
    return std::nullopt;
  }
}

Values Assets::values(std::string_view name) const {
  auto table = json(name);
  if (!table) {
    log::warn("values: table ", name, " is missing or unreadable; using defaults");
    return Values(nlohmann::json::object(), std::string(name));
  }
  return Values(std::move(*table), std::string(name));
}

std::vector<std::string> Assets::list(std::string_view folder) const {
  // isSafeName refuses an empty name, but here it stands for the root, so it skips the check.
  if (!folder.empty() && refused("folder name", folder)) return {};
  if (root_.empty()) return {};
  // The set both sorts the names and merges files that differ just in extension, such as a.png and
  // a.json.
  std::set<std::string> names;
  for (const fs::path& p : filesIn(root_ / fs::path(folder)))
    if (p.filename().string().front() != '.') names.insert(p.stem().string());
  return {names.begin(), names.end()};
}

void Assets::setText(std::string_view name, std::string bytes) {
  if (refused("override name", name)) return;
  overrides_.insert_or_assign(std::string(name), std::move(bytes));
}

void Assets::clearOverrides() { overrides_.clear(); }

}  // namespace vx
