#pragma once
// One table of scene values (a JSON object) read with defaults. A missing or wrongly typed key
// gives the default and is logged once per table and key, so content mistakes show without
// flooding the log from per-frame reads.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace vx {

class Values {
 public:
  Values() = default;  // empty: every read gives its default
  // `table` names the values in log lines ("values/bot_1"). A non-object is logged and read as empty.
  Values(nlohmann::json object, std::string table);

  float number(std::string_view key, float def) const;  // any JSON number
  int integer(std::string_view key, int def) const;     // a whole number that fits an int
  std::string string(std::string_view key, std::string def) const;
  bool flag(std::string_view key, bool def) const;  // JSON true/false only
  bool has(std::string_view key) const;             // present with any type; never logs
  // The nested table under `key` (named "<table>.<key>"); empty and logged when not an object.
  Values child(std::string_view key) const;

  const std::string& table() const { return table_; }
  const nlohmann::json& object() const { return object_; }

 private:
  const nlohmann::json* find(std::string_view key) const;
  void complain(std::string_view key, std::string_view problem) const;

  nlohmann::json object_ = nlohmann::json::object();
  std::string table_;
};

}  // namespace vx
