/*
 * Joins two random_device draws into 64 bits and writes them as hex.
 */
#include "engine/sdk/RandomId.h"

#include <cstdint>
#include <random>

namespace vx::sdk {

std::string randomHexId() {
  std::random_device rd;
  const uint64_t v = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(16, '0');
  // Highest four bits first (shift 60 down to 0), so leading zeros stay.
  for (int i = 0; i < 16; ++i) id[static_cast<size_t>(i)] = kHex[(v >> (4 * (15 - i))) & 0xf];
  return id;
}

}  // namespace vx::sdk
