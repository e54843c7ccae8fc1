#include "game/screens/GameOverLable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/battle/MapAccess.h"

void GameOverLable::onStart() {
  if (const auto at = map_access::mapPosition(map_access::findMap(world()).get())) {
    targetPosition_x = at->x;
    targetPosition_y = at->y;
  }
}

void GameOverLable::onUpdate() {
  const vx::Vec3 at = object().position();
  const vx::Vec3 target{targetPosition_x, targetPosition_y, 0};
  const vx::Vec3 d = target - at;
  const float distance = d.length();
  const float step = speed * world().time().deltaTime;
  object().setPosition(distance <= step || distance == 0 ? target : at + d * (step / distance));
}
