#pragma once
// A player's shell: flies in its firer's facing until its trigger touches something.
#include "engine/core/Ref.h"
#include "game/battle/ShellBase.h"

class Player;

class Bullet : public ShellBase {
 public:
  // The id of the player tank that fired last; written just before it creates a shell.
  static int m_siPlayerId_LastFire;

  vx::Ref<Player> player;   // id 0
  vx::Ref<Player> player2;  // id 1

  void onStart() override;
};
