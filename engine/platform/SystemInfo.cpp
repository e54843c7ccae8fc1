/*
 * Asks the operating system about the host, each function on its own with no shared state, and
 * turns a failed query into a fallback value.
 */
#include "engine/platform/SystemInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace vx::platform {

std::string deviceModel() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.machine) + " " + u.nodename;
}

std::string machineId() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  in >> id;
  // The length is tested first, so the empty id left by an unreadable file is rejected. Upper-case
  // digits fail too.
  const bool hex = id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isdigit(c) || (c >= 'a' && c <= 'f');
  });
  return hex ? id : std::string();
}

std::string operatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.release;
}

std::string userName() {
  // An empty USER counts as unset, so the password database is asked next.
  if (const char* user = std::getenv("USER"); user && *user) return user;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  return "Player";
}

bool localNetworkUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next)
    up = i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
  // The loop may stop early, but list still points at the head, so the whole chain is released.
  freeifaddrs(list);
  return up;
}

}  // namespace vx::platform
