/*
 * Runs the timed confirmation as a routine on the owner, which watches pending_ and generation_
 * through pointers. It stops when the flag is cleared or a later arm raises the generation; only
 * an undisturbed run clears the flag itself and calls expired.
 */
#include "game/screens/BackConfirm.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"

namespace game {
namespace {

// The confirmation lives in the behaviour that owns the routine, so the pointers outlive it.
vx::Routine countdown(bool* pending, const int* generation, int mine, vx::Ref<vx::Label> message, std::string text,
                      float seconds, std::function<void()> expired) {
  for (float f = seconds; f >= 0 && *pending && *generation == mine; f -= 0.1f) {
    if (auto* l = message.get()) l->setText(text + " " + BackConfirm::oneDecimal(f));
    co_await vx::waitSeconds(0.1f);
  }
  if (*pending && *generation == mine) {
    *pending = false;
    if (expired) expired();
  }
}

}  // namespace

std::string BackConfirm::oneDecimal(float f) {
  char buf[32];
  // Values within 0.05 of zero become 0, since -0.04 would otherwise print as "-0.0".
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(std::fabs(f) < 0.05f ? 0.0f : f));
  return buf;
}

void BackConfirm::arm(vx::Behaviour& owner, vx::Label* message, float seconds, std::function<void()> expired) {
  pending_ = true;
  // If countdown 1 still runs, this makes the generation 2, and the old routine, holding 1, stops
  // at its next check.
  ++generation_;
  owner.startRoutine(countdown(&pending_, &generation_, generation_, message, message ? message->text() : "", seconds,
                               std::move(expired)));
}

}  // namespace game
