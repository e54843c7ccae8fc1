/*
 * Reads the system clock as a file time, cut to the 32 bits a ping carries.
 */
#include "game/vcont2/WireCodes.h"

#include <chrono>

namespace vcont2::wire {

uint32_t fileTimeLow32() {
  using namespace std::chrono;
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  const auto ticks = static_cast<uint64_t>(kSecondsFrom1601To1970) * 10'000'000u + static_cast<uint64_t>(sinceEpoch / 100);
  // Wraps about every 429 seconds (2^32 steps of 100 ns); unsigned subtraction still gives a
  // shorter gap correctly across the wrap.
  return static_cast<uint32_t>(ticks);
}

}  // namespace vcont2::wire
