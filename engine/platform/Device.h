#pragma once
// Facts about the device the game runs on, set once at start-up (from the command line and
// the backend) and read by the game's device detection. One lives in the runtime's Context.
#include <string>

namespace vx::platform {

struct Device {
  bool television = false;  // a TV set: played with remotes and gamepads
  std::string name;         // shown to other devices on the link; empty: the host name
  std::string uniqueId;     // this machine's id, 32 lower-case hex digits; empty when unknown

  // The location permission that finding nearby devices needs on a phone. A desktop has
  // nothing to ask, so it is granted; the VX_LOCATION_PERMISSION setting ("ask": not asked
  // yet, a request grants it; "denied": a request is refused) lets the asking be seen.
  bool locationGranted = true;
  bool locationRequestGrants = true;
  void requestLocation() { locationGranted = locationGranted || locationRequestGrants; }
};

}  // namespace vx::platform
