/*
 * Reads the stored picked level once at the start and writes it as plain digits on the label;
 * without a label only the number is kept.
 */
#include "game/levels/MapManager.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "game/progress/StoreKeys.h"

namespace game {

void MapManager::onStart() {
  text = get<vx::Label>();
  SetMapNum(keys::read(context().store(), keys::kLevelPicked));
}

void MapManager::SetMapNum(int num) {
  mapNum = num;
  if (auto* label = text.get()) label->setText(std::to_string(num));
}

}  // namespace game
