#pragma once
// What the operating system says about this machine: its model line and system description
// (from uname), who is logged in, and whether a network interface that can carry the local controller link is up.
#include <string>

namespace vx::platform {

// "x86_64 <host>"-style model line; "unknown" when the system does not say.
std::string deviceModel();
// "Linux 6.1.0-13-amd64"-style description; "unknown" when the system does not say.
std::string operatingSystem();
// The system user's login name ($USER, else the password database); "Player" when neither says.
std::string userName();
// The machine's unique id (the system's machine id), 32 lower-case hex digits; "" when unknown.
std::string machineId();
// An interface other than loopback is up with an IPv4 address.
bool localNetworkUp();

}  // namespace vx::platform
