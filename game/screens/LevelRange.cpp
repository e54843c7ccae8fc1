#include "game/screens/LevelRange.h"

#include <algorithm>
#include <string>

#include "game/progress/GameParams.h"
#include "game/progress/StoreKeys.h"

namespace game {

int LevelRange::currentSet() { return std::clamp(GameParams::GetLevelSet(), 0, std::max(0, GameParams::iLevelSetCount - 1)); }

int LevelRange::levelCount(int set) {
  GameParams::InitConfig();
  return std::max(1, GameParams::GetConfig().GetInt("level_set" + std::to_string(set) + "_count", 1));
}

int LevelRange::highestUnlocked(int set, int byDefault) {
  const int stored = keys::read(keys::levelUnlock(set), byDefault);
  return std::clamp(stored, 1, levelCount(set));
}

}  // namespace game
