#pragma once
// The game's content folder (lvl/, Maps/, conf1.txt, sprites/, sounds/, values/ ...) and reading
// from it by name. A name has no extension and uses "/" ("lvl/calc", "Maps/map20", "BuildDate").
// Names can never leave the folder: "..", ".", empty parts, absolute names, backslashes and NUL
// are refused and logged. Main thread only.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Values.h"

namespace vx {

class Assets {
 public:
  // Picks the folder: the one given to setRoot, else $VX_ASSET_DIR, else <exe dir>/assets (a
  // build tree: the build links it to the sources' assets/ and adds BuildDate), else
  // <exe dir>/../share/varnox2d/assets (an installed game). The program's own folder is found
  // with links resolved; an empty exePath, or a bare name found on the PATH, means the running
  // program. False, logged, and no root when none exists.
  bool locate(const std::filesystem::path& exePath = {});
  // Always use this folder (tests, --asset-dir); an empty path forgets the choice.
  void setRoot(std::filesystem::path dir);
  const std::filesystem::path& root() const { return root_; }

  // The raw bytes of an asset: an override, else the file <root>/<name>, else the first (sorted)
  // file in that folder whose name without its last extension is the name's last part.
  // Missing: nullopt, not logged (the caller knows what the miss means). A file larger than
  // `maxBytes` is not read: nullopt, logged with its size.
  std::optional<std::string> text(std::string_view name, std::uint64_t maxBytes = kNoSizeLimit) const;
  static constexpr std::uint64_t kNoSizeLimit = UINT64_MAX;
  // The table in "<name>.json" (same lookup; overrides are set as "<name>.json").
  // A parse error is logged with the file and gives nullopt.
  std::optional<nlohmann::json> json(std::string_view name) const;
  // The JSON table as scene values; empty Values (logged) when missing or not an object.
  Values values(std::string_view name) const;
  // Names (without extension) of the files in a folder ("" is the root), sorted, no duplicates;
  // hidden files and subfolders are left out. Overrides are not listed.
  std::vector<std::string> list(std::string_view folder) const;

  // In-memory content that wins over files (tests). A refused name is logged and ignored.
  void setText(std::string_view name, std::string bytes);
  void clearOverrides();

  // True for a name that stays inside the assets folder.
  static bool isSafeName(std::string_view name);

 private:
  struct Loaded {
    std::string bytes;
    std::string source;  // the file, or the name of an override, for log lines
  };
  std::optional<Loaded> load(std::string_view name, std::uint64_t maxBytes = kNoSizeLimit) const;
  std::optional<std::filesystem::path> find(std::string_view name) const;

  std::filesystem::path root_;
  std::filesystem::path chosenRoot_;  // set by setRoot; wins in locate
  std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace vx
