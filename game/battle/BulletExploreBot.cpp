/*
 * Destroys brick directly but only sends messages to players and the base, which handle the hit
 * themselves.
 */
#include "game/battle/BulletExploreBot.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

void BulletExploreBot::judge(vx::Object& other) {
  if (other.compareTag("Brick")) world().destroy(&other);
  else if (other.compareTag("Player")) other.sendMessage("GetShooted");
  else if (other.compareTag("MainHouse")) other.sendMessage("Explore");
}
