#include "game/vcont2/ControllerEvents.h"

#include "engine/core/Log.h"

namespace vcont2 {

void ControllerEvents::send(const char* button, bool pressed) {
  vx::log::debug("controller screen: ", button, pressed ? " pressed" : " released", " (no link to a host yet)");
}

}  // namespace vcont2
