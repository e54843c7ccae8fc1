/*
 * Turns a hit or the fall of the base into rumble calls, after checking the stored setting each
 * time, so a change of it acts at once. A hit goes to the pad index GlobalQV holds for that
 * player, and the base goes to every joystick number.
 */
#include "game/input/PadRumble.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace pad_rumble {
namespace {

bool wanted(vx::World& world) { return game::keys::read(world.context().store(), game::keys::kRumble) == 1; }

void shakeAll(const vx::Input& input, float strength, int ms) {
  for (int j = 1; j <= vx::kMaxJoysticks; ++j) input.rumble(j, strength, ms);
}

}  // namespace

void tankHit(vx::World& world, int playerId) {
  if (!wanted(world)) return;
  const vx::Input& input = world.service<vx::Input>();
  const int index = playerId == 0 ? game::GlobalQV::iP1ControllerIndex : game::GlobalQV::iP2ControllerIndex;
  // Indexes count from 0 and joystick numbers from 1, so index 0 shakes joystick 1. Player 2
  // without a pad gets no shake.
  if (index >= 0) input.rumble(index + 1, kHitStrength, kHitMs);
  else if (playerId == 0) shakeAll(input, kHitStrength, kHitMs);
}

void baseFell(vx::World& world) {
  if (wanted(world)) shakeAll(world.service<vx::Input>(), kBaseStrength, kBaseMs);
}

}  // namespace pad_rumble
