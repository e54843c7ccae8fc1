#include "game/battle/BotBullet.h"

// The firing tank has set the velocity already.
void BotBullet::onStart() { startLifetime(); }
