/*
 * Keeps one 32-bit mask per layer, where bit b of entry a says that a and b meet, next to a table
 * of names that gives those numbers a readable form. Setting a pair and loading a file both write
 * the two mirrored bits, so the answer is the same whichever layer is asked first. Names only
 * matter while being turned into numbers; renaming layers leaves the masks as they are.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace vx {
namespace {

// Unnamed slots hold "", so an empty name is turned away first or it would match one of them. With
// duplicate names the lowest number wins.
int findLayer(const std::array<std::string, kLayerCount>& names, std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

}  // namespace

LayerMatrix::LayerMatrix() {
  meets_.fill(kAllLayers);
  names_[0] = "Default";
}

void LayerMatrix::setNames(const std::vector<std::string>& names) {
  if (names.size() > kLayerCount) log::warn("physics: only ", kLayerCount, " layers; the rest are ignored");
  names_ = {};
  for (size_t i = 0; i < names.size() && i < kLayerCount; ++i) names_[i] = names[i];
}

int LayerMatrix::layer(std::string_view name) const {
  const int l = findLayer(names_, name);
  if (l < 0) log::warn("physics: no layer named '", name, "'");
  return l;
}

const std::string& LayerMatrix::name(int layer) const {
  static const std::string none;
  return layer < 0 || layer >= kLayerCount ? none : names_[static_cast<size_t>(layer)];
}

// Layers 1 and 3 give 2 | 8 = 10; no known name gives 0.
uint32_t LayerMatrix::mask(std::initializer_list<std::string_view> names) const {
  uint32_t out = 0;
  for (auto name : names)
    if (const int l = layer(name); l >= 0) out |= 1u << l;
  return out;
}

void LayerMatrix::setMeet(int a, int b, bool meet) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log::warn("physics: no layer pair ", a, ", ", b);
    return;
  }
  // For a = 1, b = 3, bit 3 of entry 1 and bit 1 of entry 3 change together. With a == b the same
  // bit is written twice.
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (meet) {
    meets_[ua] |= 1u << b;
    meets_[ub] |= 1u << a;
  } else {
    meets_[ua] &= ~(1u << b);
    meets_[ub] &= ~(1u << a);
  }
}

bool LayerMatrix::load(const nlohmann::json& data) {
  auto fail = [](std::string_view why) {
    log::error("physics layers: ", why);
    return false;
  };
  if (!data.is_object()) return fail("expected an object with \"layers\" and \"ignore\"");
  // Names and masks are built in locals and stored only at the end, so a failure halfway leaves
  // the current matrix whole.
  std::array<std::string, kLayerCount> names{};
  names[0] = "Default";
  if (auto it = data.find("layers"); it != data.end()) {
    if (!it->is_array()) return fail("\"layers\" must be a list of names");
    if (it->size() > kLayerCount) log::warn("physics layers: only ", kLayerCount, " layers; the rest are ignored");
    for (size_t i = 0; i < it->size() && i < kLayerCount; ++i) {
      if (!(*it)[i].is_string()) return fail("\"layers\" must be a list of names");
      names[i] = (*it)[i].get<std::string>();
    }
  }
  std::array<uint32_t, kLayerCount> meets;
  meets.fill(kAllLayers);
  if (auto it = data.find("ignore"); it != data.end()) {
    if (!it->is_array()) return fail("\"ignore\" must be a list of pairs");
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2) return fail("each \"ignore\" entry must be a pair of layers");
      int l[2];
      bool known = true;
      for (size_t k = 0; k < 2; ++k) {
        const auto& v = pair[k];
        if (v.is_number_integer()) l[k] = v.get<int>();
        else if (v.is_string()) l[k] = findLayer(names, v.get<std::string>());
        else return fail("a layer is a name or a number");
        // An unknown layer only marks the pair for skipping, so the second element still gets its
        // type check.
        if (l[k] < 0 || l[k] >= kLayerCount) known = false;
      }
      if (!known) {
        log::warn("physics layers: unknown layer in ignore pair ", pair.dump(), "; skipped");
        continue;
      }
      meets[static_cast<size_t>(l[0])] &= ~(1u << l[1]);
      meets[static_cast<size_t>(l[1])] &= ~(1u << l[0]);
    }
  }
  names_ = names;
  meets_ = meets;
  return true;
}

}  // namespace vx
