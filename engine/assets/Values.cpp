/*
 * Reads typed values out of one JSON object and falls back to the caller's default when a key is
 * absent or has the wrong type. The getters look the key up with find and report a problem through
 * complain, which asks firstComplaint whether that table and key were reported before. That record
 * is shared by the whole process, so Values built again under the same table name stay quiet about
 * known problems.
 */
#include "engine/assets/Values.h"

#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace vx {
namespace {

// Table and key pairs already reported in this process.
bool firstComplaint(const std::string& table, std::string_view key) {
  // The newline keeps the pairs apart: table "ab" with key "c" must not match table "a" with key
  // "bc". insert reports true just for a new entry.
  static std::set<std::string, std::less<>> seen;
  return seen.insert(table + '\n' + std::string(key)).second;
}

}  // namespace

Values::Values(nlohmann::json object, std::string table) : table_(std::move(table)) {
  if (object.is_object()) {
    // For anything but an object, object_ keeps its empty default, so lookups still work. The
    // empty key stands for the table as a whole in the complaint record.
    object_ = std::move(object);
  } else if (firstComplaint(table_, "")) {
    log::warn("values: ", table_, " is a ", object.type_name(), ", not a table; using defaults");
  }
}

// The pointer leads into object_ and holds while this Values is alive and unchanged.
const nlohmann::json* Values::find(std::string_view key) const {
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void Values::complain(std::string_view key, std::string_view problem) const {
  if (firstComplaint(table_, key)) log::warn("values: ", table_, " '", key, "' ", problem, "; using the default");
}

bool Values::has(std::string_view key) const { return find(key) != nullptr; }

float Values::number(std::string_view key, float def) const {
  const auto* v = find(key);
  if (v && v->is_number()) return v->get<float>();
  complain(key, v ? "is not a number" : "is missing");
  return def;
}

int Values::integer(std::string_view key, int def) const {
  const auto* v = find(key);
  if (v && v->is_number()) {
    // Editors may write 3.0 for 3; anything fractional or out of range is a content mistake.
    const double d = v->get<double>();
    // The range is tested on the double because casting an out-of-range value to int is undefined.
    // So 3.0 gives 3, while 3.5 and 3e9 give the default.
    if (std::trunc(d) == d && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
  }
  complain(key, v ? "is not a whole number" : "is missing");
  return def;
}

std::string Values::string(std::string_view key, std::string def) const {
  const auto* v = find(key);
  if (v && v->is_string()) return v->get<std::string>();
  complain(key, v ? "is not a string" : "is missing");
  return def;
}

bool Values::flag(std::string_view key, bool def) const {
  const auto* v = find(key);
  if (v && v->is_boolean()) return v->get<bool>();
  complain(key, v ? "is not true or false" : "is missing");
  return def;
}

Values Values::child(std::string_view key) const {
  const std::string name = table_ + "." + std::string(key);
  const auto* v = find(key);
  if (v && v->is_object()) return Values(*v, name);
  complain(key, v ? "is not a table" : "is missing");
  return Values(nlohmann::json::object(), name);
}

}  // namespace vx
