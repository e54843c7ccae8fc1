/*
 * Drives the tanks straight from the keyboard: onStart() finds them by id, and onUpdate() passes
 * the held keys of each player to drive().
 */
#include "game/scenes/KeyboardPilot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/battle/Player.h"
#include "game/progress/GlobalQV.h"

namespace {

struct Keys {
  vx::Key up, down, right, left, fire;
};
constexpr Keys kPlayer1{vx::Key::Up, vx::Key::Down, vx::Key::Right, vx::Key::Left, vx::Key::L};
constexpr Keys kPlayer2{vx::Key::W, vx::Key::S, vx::Key::D, vx::Key::A, vx::Key::G};

void drive(Player* tank, const vx::Input& input, const Keys& keys) {
  // A player that onStart() did not find is skipped.
  if (!tank) return;
  if (input.held(keys.up)) tank->moveUp();
  if (input.held(keys.down)) tank->moveDown();
  if (input.held(keys.right)) tank->moveRight();
  if (input.held(keys.left)) tank->moveLeft();
  // Assigned on every update, not just set, so letting go of the key clears it again.
  tank->isFire = input.held(keys.fire);
}

}  // namespace

void KeyboardPilot::onStart() {
  for (auto* p : world().findComponents<Player>(true)) {
    if (p->id == 0) player = p;
    else if (p->id == 1) player2 = p;
  }
}

void KeyboardPilot::onUpdate() {
  const auto& input = world().service<vx::Input>();
  drive(player.get(), input, kPlayer1);
  if (game::GlobalQV::m_sb2p) drive(player2.get(), input, kPlayer2);
}
