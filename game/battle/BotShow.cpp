#include "game/battle/BotShow.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"

BotShow* BotShow::instance = nullptr;

void BotShow::onCreate() { instance = this; }

void BotShow::onStart() { gameManager = world().findComponent<GameManager>(); }

void BotShow::onDestroy() {
  if (instance == this) instance = nullptr;
}
