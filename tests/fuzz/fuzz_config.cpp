// Any bytes as the configuration file: every typed lookup of every key must come back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/progress/QVConfig.h"

namespace {
vx::Assets g_assets;  // this target's own, with the bytes as an override
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::log::setLevel(vx::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_assets.setText("conf1", std::string(reinterpret_cast<const char*>(data), size));
  game::QVConfig config;
  config.readConfig(g_assets, "conf1.txt");
  for (const auto& entry : config.dict1) {
    (void)config.GetInt(entry.first, 4);
    (void)config.GetBool(entry.first, true);
    (void)config.GetString(entry.first);
  }
  return 0;
}
