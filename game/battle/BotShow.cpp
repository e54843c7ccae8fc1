/*
 * Registers the panel while it exists and looks up the battle controller at start.
 */
#include "game/battle/BotShow.h"

#include "engine/core/World.h"
#include "game/battle/GameManager.h"

void BotShow::onCreate() { registerInstance(); }

void BotShow::onStart() { gameManager = world().findComponent<GameManager>(); }

void BotShow::onDestroy() { unregisterInstance(); }
