#pragma once
// Stand-in for the player input reader until it lands: the keyboard only. Player 1 drives with
// the arrow keys and fires with L; in a two-player game player 2 drives with W, A, S, D and
// fires with G. Held keys move and fire every frame, tried in the order up, down, right, left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;

class KeyboardPilot : public vx::Behaviour {
 public:
  vx::Ref<Player> player;
  vx::Ref<Player> player2;

  void onStart() override;
  void onUpdate() override;
};
