#pragma once
// A moment of the wall clock as text, in strftime's format: "%Y-%m-%d" gives 2026-12-24.
#include <ctime>
#include <string>

namespace vx {

enum class ClockZone { Local, Utc };

std::string clockText(std::time_t when, const char* format, ClockZone zone = ClockZone::Local);

}  // namespace vx
