/*
 * Reads the stored set and unlock and the configured level count, and forces each into a usable
 * range.
 */
#include "game/screens/LevelRange.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Context.h"
#include "game/progress/GameParams.h"
#include "game/progress/StoreKeys.h"

namespace game {

int LevelRange::currentSet(const vx::Context& context) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp requires low <= high.
  return std::clamp(GameParams::GetLevelSet(context.store()), 0, std::max(0, GameParams::iLevelSetCount - 1));
}

int LevelRange::levelCount(const vx::Context& context, int set) {
  GameParams::InitConfig(context.assets());
  return std::max(1, GameParams::GetConfig(context.assets()).GetInt("level_set" + std::to_string(set) + "_count", 1));
}

int LevelRange::highestUnlocked(const vx::Context& context, int set, int byDefault) {
  const int stored = keys::read(context.store(), keys::levelUnlock(set), byDefault);
  return std::clamp(stored, 1, levelCount(context, set));
}

}  // namespace game
