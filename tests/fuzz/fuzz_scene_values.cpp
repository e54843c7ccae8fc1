// Any bytes as a scene-value file: parsed as the game parses them, then every key of every
// nested table read with each typed getter. Nothing may crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Values.h"
#include "engine/core/Log.h"

namespace {

void readAll(const vx::Values& values, int depth) {
  if (depth > 8) return;
  for (const auto& item : values.object().items()) {
    const std::string& key = item.key();
    (void)values.number(key, 1.5f);
    (void)values.integer(key, 7);
    (void)values.string(key, "x");
    (void)values.flag(key, true);
    (void)values.has(key);
    if (item.value().is_object()) readAll(values.child(key), depth + 1);
  }
}

}  // namespace

namespace {
vx::Assets g_assets;  // this target's own, with the bytes as an override
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::log::setLevel(vx::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_assets.setText("values/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
  readAll(g_assets.values("values/fuzz"), 0);
  (void)g_assets.values("values/fuzz").child("missing").integer("x", 1);
  return 0;
}
