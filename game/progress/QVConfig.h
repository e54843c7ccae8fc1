#pragma once
// The designers' tuning file ("conf1.txt"): key=value lines read into a table, answered by
// typed lookups that fall back to the caller's default. Filled once, then only read.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx {
class Assets;
}

namespace game {

class QVConfig {
 public:
  QVConfig();

  // Adds the entries of the named file (plain or scrambled) to the table, in file order.
  void readConfig(const vx::Assets& assets, const std::string& strFileName);
  // The same for lines already read. A key seen before ends the reading at that line.
  void addLines(const std::vector<std::string>& lines);

  // The stored value, or "" when the key is missing.
  std::string GetString(const std::string& s1) const;
  // The value as a 32-bit decimal (sign and surrounding white space allowed); iDefault when
  // missing, empty or not a number.
  int GetInt(const std::string& s1, int iDefault) const;
  // True exactly when the value reads as 1; a missing or unreadable value gives bDefault.
  bool GetBool(const std::string& s1, bool bDefault) const;

  // A whole 32-bit decimal: optional surrounding white space and sign, nothing else.
  static bool TryParseInt(std::string_view s, int& out);

  // Logs "levels" and "lev0", "lev1", ... of conf1.txt (a diagnostic; unused in play).
  static void testConfig(const vx::Assets& assets);

  std::map<std::string, std::string> dict1;
  std::vector<char> acSeparator{'='};
};

}  // namespace game
