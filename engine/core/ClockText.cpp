/*
 * Breaks the time down in the chosen zone and formats it; text too long for the 64-byte buffer
 * comes back empty.
 */
#include "engine/core/ClockText.h"

namespace vx {

std::string clockText(std::time_t when, const char* format, ClockZone zone) {
  std::tm tm{};
  if (zone == ClockZone::Utc) gmtime_r(&when, &tm);
  else localtime_r(&when, &tm);
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

}  // namespace vx
