// Any bytes as a level file: read and unscramble them, lay out the tiles, and read them as a
// map resource too. Nothing may crash, leak or read past the end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelLayout.h"
#include "game/levels/MapLayout.h"
#include "game/progress/GlobalQV.h"

namespace {
vx::Assets g_assets;  // this target's own, with the bytes as an override
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::log::setLevel(vx::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  g_assets.setText("lvl/fuzz", bytes);
  const auto lines = game::GlobalQV::ReadEncFile(g_assets, "fuzz.enclvl", true);
  const game::LevelLayout level = game::LevelLayout::fromLevelFile(lines);
  for (const auto& tile : level.tiles) (void)game::MapLayout::cellCentre(tile.line, tile.column);
  (void)game::LevelLayout::fromMapResource(game::LevelFile::splitLines(bytes));
  return 0;
}
