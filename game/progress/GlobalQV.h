#pragma once
// Process-wide statics shared by many parts of the game, and the one reader of the game's
// level and configuration files.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GlobalQV {
 public:
  // --- level and configuration files ---

  // The lines of a packed text asset, unscrambled when it is signed, in file order; empty lines
  // dropped. "calc.enclvl", "calc.txt" and "calc" read the asset "calc" ("lvl/calc" when
  // bIsLevel). Never fails: a missing or empty asset is logged and gives no lines.
  static std::vector<std::string> ReadEncFile(const std::string& strFilename, bool bIsLevel);
  // 0 when bb begins with every character of s1 (compared as bytes); otherwise the order at the
  // first difference (-1 or 1), or -1 when bb is shorter than s1.
  static int cmpbytes(std::string_view s1, std::string_view bb);
  // strFilename contains s1 and ends with it.
  static bool FilenameHasExtension(std::string_view strFilename, std::string_view s1);
  // The asset name ReadEncFile looks up for strFilename.
  static std::string EncFileAssetName(const std::string& strFilename, bool bIsLevel);
};

}  // namespace game
