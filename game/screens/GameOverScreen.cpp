/*
 * Looks up the scene's SoundManager and, on each enable, sets its loop flag before it starts the
 * jingle.
 */
#include "game/screens/GameOverScreen.h"

#include "engine/core/World.h"
#include "game/battle/SoundManager.h"

void GameOverScreen::onCreate() { ss1 = world().findComponent<SoundManager>(); }

void GameOverScreen::onEnable() {
  ss1 = world().findComponent<SoundManager>();
  if (!ss1) return;
  ss1->m_bLoopCompleteSound = true;
  ss1->PlayGameCompleteSound(true);
}
