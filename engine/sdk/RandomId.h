#pragma once
// Identifiers that only have to differ between devices and runs (a profile, a session): 16 hex
// digits from the system's entropy, apart from the game's seedable random source.
#include <string>

namespace vx::sdk {

std::string randomHexId();

}  // namespace vx::sdk
