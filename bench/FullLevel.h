#pragma once
// A 26 x 26 level with a tile in every one of its 676 cells (brick, rock, water and forest in
// bands) and a mixed tank line, stored as a version-2 scrambled file in place of level 7's.
#include <string>

#include "engine/assets/Assets.h"
#include "game/levels/LevelCipher.h"

namespace bench {

constexpr int kFullLevel = 7;  // its file is "calc"

inline std::string fullLevelText() {
  std::string text = "v2\r\n";
  const char tiles[] = "+#~*";
  for (int row = 0; row < 26; ++row) {
    for (int column = 0; column < 26; ++column) text += tiles[(row / 2 + column / 3) % 4];
    text += "\r\n";
  }
  return text + "E~SSsSCH~SsSCHHsS~CCHH\r\n";
}

// Call after the asset root is set.
inline void installFullLevel(vx::Assets& assets) {
  assets.setText("lvl/calc", game::LevelCipher::encode(fullLevelText(), game::LevelFileKind::ScrambledV2));
}

}  // namespace bench
