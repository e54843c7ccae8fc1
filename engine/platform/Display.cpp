/*
 * Keeps the display settings and counts each real change.
 */
#include "engine/platform/Display.h"

namespace vx::platform {

void Display::set(const DisplaySettings& settings) {
  if (settings == settings_) return;
  load(settings);
  // Runs after load, so the listener already sees the new settings and revision.
  if (listener_) listener_(settings_);
}

void Display::load(const DisplaySettings& settings) {
  if (settings == settings_) return;
  settings_ = settings;
  ++revision_;
}

}  // namespace vx::platform
