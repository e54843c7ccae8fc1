/*
 * Shows a number on a label, starting from 100, and destroys its own object once timeLive seconds
 * have passed since onStart.
 */
#include "game/battle/Point.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"

void Point::setpoint(int point) {
  if (textNum) textNum->setText(std::to_string(point));
}

void Point::onStart() {
  if (!textNum) textNum = get<vx::Label>();
  startRoutine(RemoveAfter(timeLive));
  setpoint(100);
}

vx::Routine Point::RemoveAfter(float seconds) {
  co_await vx::waitSeconds(seconds);
  world().destroy(&object());
}
