#include "game/battle/BulletExplore.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/battle/Player.h"
#include "game/battle/SoundManager.h"

namespace {
// Rock breaks once player 1 has reached this tank level.
constexpr int kRockBreakingLevel = 4;
}

void BulletExplore::onStart() { findParts(); }

void BulletExplore::findParts() {
  world().eachComponent<Player>([this](Player* p) {
    if (p->id == 0) player = p;
    else if (p->id == 1) player2 = p;
  });
  soundManager = world().findComponent<SoundManager>();
  partsFound_ = true;
}

void BulletExplore::judge(vx::Object& other) {
  if (!partsFound_) findParts();  // a contact can come before the first frame
  if (other.compareTag("Brick")) {
    world().destroy(&other);
    if (soundManager) soundManager->PlayObjectShootedSound();
  } else if (other.compareTag("Rock")) {
    // Player 1's level decides for both players' shells; without a player 1 rock stays.
    if (player && player->tankLevel >= kRockBreakingLevel) {
      world().destroy(&other);
      if (soundManager) soundManager->PlayObjectShootedSound();
    }
  } else if (other.compareTag("Bot")) {
    other.sendMessage("GetShooted");
  } else if (other.compareTag("MainHouse")) {
    other.sendMessage("Explore");  // a player's own shell destroys the base too
  }
}
