#pragma once
#include "engine/core/Ref.h"
#include "game/battle/ExplosionArea.h"

class Player;
class SoundManager;

// Left by a player's shell: breaks brick, rock (once player 1 is at tank level 4), hits enemies and the base.
class BulletExplore : public ExplosionArea {
 public:
  vx::Ref<Player> player;   // id 0: its tank level decides rock for both players' shells
  vx::Ref<Player> player2;  // id 1
  vx::Ref<SoundManager> soundManager;

  void onStart() override;
  void judge(vx::Object& other) override;

 private:
  void findParts();
  bool partsFound_ = false;
};
