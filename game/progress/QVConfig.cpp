/*
 * Builds a table of strings from key=value lines and converts a value only when it is asked for.
 * Each line is skipped, stored or, when its key is already there, ends the reading. Flag lookups
 * go through number lookups and those through string lookups, so a missing or malformed value
 * falls back to the caller's default.
 */
#include "game/progress/QVConfig.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/progress/GlobalQV.h"

namespace game {

namespace {

// Space and the codes 9 to 13: tab, line feed, vertical tab, form feed and carriage return.
bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool QVConfig::TryParseInt(std::string_view s, int& out) {
  while (!s.empty() && isWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isWhiteSpace(s.back())) s.remove_suffix(1);
  // from_chars takes a minus but no plus, so a plus is removed by hand: "+7" gives 7.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return false;  // one sign at most
  }
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12x" stops at the x and fails, and 2147483648 is out of
  // range. On failure out keeps its old value.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = value;
  return true;
}

// The table starts with this entry, so a line whose key is "a" counts as repeated and ends the
// reading.
QVConfig::QVConfig() { dict1.emplace("a", "b"); }

void QVConfig::readConfig(const vx::Assets& assets, const std::string& strFileName) {
  addLines(GlobalQV::ReadEncFile(assets, strFileName, false));
}

void QVConfig::addLines(const std::vector<std::string>& lines) {
  const char separator = acSeparator.front();
  for (const std::string& line : lines) {
    // The size test drops "k=" but lets "key=" through, which is stored with an empty value.
    if (line.size() < 3 || line.starts_with("//") || line.starts_with("#")) {
      vx::log::debug("config: skipped '", line, "'");
      continue;
    }
    const std::size_t first = line.find(separator);
    if (first == std::string::npos) {
      vx::log::debug("config: skipped '", line, "'");
      continue;
    }
    // Nothing is trimmed, and pieces after a second separator are dropped.
    const std::size_t second = line.find(separator, first + 1);
    std::string key = line.substr(0, first);
    // For "x=1=2" first is 1 and second is 3, so the value is 3 - 1 - 1 = 1 character long: "1".
    std::string value = line.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                           : second - first - 1);
    if (dict1.contains(key)) {
      vx::log::warn("config: key '", key, "' given twice; the rest of the file is not read");
      return;
    }
    vx::log::debug("config: '", key, "' = '", value, "'");
    dict1.emplace(std::move(key), std::move(value));
  }
}

std::string QVConfig::GetString(const std::string& s1) const {
  auto it = dict1.find(s1);
  return it == dict1.end() ? std::string() : it->second;
}

int QVConfig::GetInt(const std::string& s1, int iDefault) const {
  const std::string value = GetString(s1);
  int parsed = 0;
  if (value.empty() || !TryParseInt(value, parsed)) return iDefault;
  return parsed;
}

bool QVConfig::GetBool(const std::string& s1, bool bDefault) const {
  // A number other than 1 is false even when the default is true, while a word such as "yes" is no
  // number and gives the default.
  return GetInt(s1, bDefault ? 1 : 0) == 1;
}

void QVConfig::testConfig(const vx::Assets& assets) {
  QVConfig config;
  config.readConfig(assets, "conf1.txt");
  const int levels = config.GetInt("levels", 0);
  vx::log::info("config test: levels = ", levels);
  for (int i = 0; i < levels; ++i)
    vx::log::info("config test: lev", i, " = ", config.GetString("lev" + std::to_string(i)));
}

}  // namespace game
