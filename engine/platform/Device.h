#pragma once
// Facts about the device the game runs on, set once at start-up (from the command line and
// the backend) and read by the game's device detection.
#include <string>

namespace vx::platform {

struct Device {
  bool television = false;  // a TV set: played with remotes and gamepads
  std::string name;         // shown to other devices on the link; empty: the host name
};

inline Device& device() {
  static Device d;
  return d;
}

}  // namespace vx::platform
