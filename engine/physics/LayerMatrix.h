#pragma once
// Which layers meet: 32 named layers and, for each, the mask of the layers it interacts with
// (contacts, trigger events, blocking). All layers meet until told otherwise.
// Layer file (assets/values/physics_layers.json), read by load():
//   {
//     "layers": ["Default", "Tank", "Wall", "Shell", "Forest"],   // index = layer number
//     "ignore": [["Shell", "Forest"], ["Forest", "Forest"]]        // pairs that never meet
//   }
// "layers" may leave names empty ("") for unused numbers; "ignore" may name layers or give
// numbers. Everything not ignored meets.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vx {

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr int kLayerCount = 32;

class LayerMatrix {
 public:
  LayerMatrix();

  // Names by number ("" for unnamed); more than 32 are ignored.
  void setNames(const std::vector<std::string>& names);
  // The number of a named layer, or -1 (logged) if there is none.
  int layer(std::string_view name) const;
  const std::string& name(int layer) const;
  // The mask of the named layers (unknown names are logged and left out).
  uint32_t mask(std::initializer_list<std::string_view> names) const;
  void setMeet(int a, int b, bool meet);
  bool meet(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (meets_[static_cast<size_t>(a)] >> b) & 1u;
  }
  // Every layer that layer `a` meets.
  uint32_t meetsOf(int a) const { return a < 0 || a >= kLayerCount ? 0 : meets_[static_cast<size_t>(a)]; }
  // Reads names and the ignore list (format above); all other pairs meet. On a malformed
  // file nothing changes and false is returned (logged).
  bool load(const nlohmann::json& data);

 private:
  std::array<uint32_t, kLayerCount> meets_{};
  std::array<std::string, kLayerCount> names_{};
};

}  // namespace vx
