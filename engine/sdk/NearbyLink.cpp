/*
 * Turns connection statuses into text, supplies a clock in seconds and cuts a raw or host name
 * down to one that can be shown and sent.
 */
#include "engine/sdk/NearbyLink.h"

#include <unistd.h>

#include <chrono>

namespace vx::sdk {

std::string_view statusName(ConnectionStatus status) {
  switch (status) {
    case ConnectionStatus::Accepted: return "Accepted";
    case ConnectionStatus::Rejected: return "Rejected";
    case ConnectionStatus::ErrorTimeout: return "ErrorTimeout";
    case ConnectionStatus::ErrorNetwork: return "ErrorNetwork";
    case ConnectionStatus::ErrorNotInitialized: return "ErrorNotInitialized";
  }
  return "Error";
}

LinkClock steadyLinkClock() {
  // The steady clock does not jump when the wall clock is set, but its starting point is
  // arbitrary, so only differences between readings mean anything.
  return [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  };
}

std::string sanitizeDeviceName(std::string_view raw) {
  constexpr size_t kMaxLength = 32;
  std::string out;
  for (char c : raw) {
    // Each byte outside printable ASCII counts as a space, so a tab or an accented letter leaves
    // one gap.
    const bool printable = c >= 0x20 && c <= 0x7E;
    if (!printable || c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
    if (out.size() >= kMaxLength) break;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? "Varnox 2D" : out;
}

std::string hostDeviceName() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return sanitizeDeviceName("");
  return sanitizeDeviceName(buf);
}

}  // namespace vx::sdk
