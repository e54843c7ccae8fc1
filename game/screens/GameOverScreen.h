#pragma once
// On the game-complete panel: while the panel is shown, the game-complete jingle repeats.
#include "engine/core/Component.h"

class SoundManager;

class GameOverScreen : public vx::Behaviour {
 public:
  SoundManager* ss1 = nullptr;

  void onCreate() override;
  void onEnable() override;
};
