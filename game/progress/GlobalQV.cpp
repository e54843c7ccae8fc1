/*
 * Turns a level or configuration file into lines of text, and sets a few process-wide values. A
 * file name is first reduced to an asset name, then the asset is read up to a size limit, decoded
 * and split. A failed read ends in a warning and an empty list, so callers must check how many
 * lines they got.
 */
#include "game/progress/GlobalQV.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/runtime/Context.h"
#include "game/levels/LevelCipher.h"
#include "game/levels/LevelFile.h"
#include "game/progress/GameParams.h"
#include "game/progress/StoreKeys.h"


namespace game {

void GlobalQV::SetPlayerCount(int iPlayerCount) {
  m_siPlayerCount = iPlayerCount;
  // The flag is derived here, so assigning the count directly would leave it stale.
  m_sb2p = iPlayerCount == 2;
}

void GlobalQV::SetScore(vx::Store& store, int ii) { keys::write(store, keys::kScore, ii); }

std::string GlobalQV::GetBuildDateTime(const vx::Assets& assets) {
  const std::optional<std::string> text = assets.text("BuildDate");
  if (!text) return {};
  const std::vector<std::string> lines = LevelFile::splitLines(*text);
  return lines.empty() ? std::string() : lines.front();
}

int GlobalQV::cmpbytes(std::string_view s1, std::string_view bb) {
  for (std::size_t i = 0; i < s1.size(); ++i) {
    // Here bb ended first: "abc" against "ab" matches twice and then gives -1. An empty s1 never
    // enters the loop and gives 0.
    if (i >= bb.size()) return -1;
    // Compared as unsigned, so that bytes from 128 up sort above ASCII even where char is signed.
    const auto c = static_cast<unsigned char>(s1[i]);
    const auto b = static_cast<unsigned char>(bb[i]);
    if (c != b) return c < b ? -1 : 1;
  }
  return 0;
}

bool GlobalQV::FilenameHasExtension(std::string_view strFilename, std::string_view s1) {
  return strFilename.find(s1) != std::string_view::npos && strFilename.ends_with(s1);
}

std::string GlobalQV::EncFileAssetName(const std::string& strFilename, bool bIsLevel) {
  std::string_view stem = strFilename;
  // At most one ending is removed, and the folder goes only together with it: "maps/calc.txt"
  // becomes "calc", while "maps/calc" stays whole and "a.txt.enclvl" becomes "a.txt".
  for (std::string_view ending : {".enclvl", ".txt"}) {
    if (!FilenameHasExtension(stem, ending)) continue;
    stem.remove_suffix(ending.size());
    if (auto slash = stem.find_last_of("/\\"); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
    break;
  }
  const std::string name(stem);
  return bIsLevel ? "lvl/" + name : name;
}

std::vector<std::string> GlobalQV::ReadEncFile(const vx::Assets& assets, const std::string& strFilename,
                                               bool bIsLevel) {
  const std::string assetName = EncFileAssetName(strFilename, bIsLevel);
  const std::optional<std::string> bytes =
      assets.text(assetName, bIsLevel ? kMaxLevelFileBytes : kMaxConfigFileBytes);
  if (!bytes) {
    vx::log::warn("ReadEncFile ", assetName, ": asset==null");
    return {};
  }
  if (bytes->empty()) {
    vx::log::warn("ReadEncFile ", assetName, ": asset.bytes==null");
    return {};
  }
  vx::log::debug("ReadEncFile ", assetName, ": ", bytes->size(), " bytes, ",
                 LevelCipher::kindName(LevelCipher::classify(*bytes)));
  const std::string text = LevelCipher::decode(*bytes);
  std::vector<std::string> lines = LevelFile::splitLines(text);
  vx::log::debug("ReadEncFile ", assetName, ": ", lines.size(), " lines:\n", text);
  return lines;
}

}  // namespace game
