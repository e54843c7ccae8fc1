#pragma once
// The link's settings of the build, from the game's settings file (values/settings.json):
// the application id that devices of this game find each other by, the host's UDP port, the
// pad page's TCP port, how long a silent peer is kept, and the page that shows how to allow
// the location permission.
#include <cstdint>
#include <string>

namespace vx {
class Assets;
}

namespace vcont2 {

struct LinkSettings {
  std::string applicationId = "net.varnox2d.game";
  uint16_t port = 38457;
  uint16_t padPort = 38458;  // the web server phones' browsers join (TCP)
  double silenceSeconds = 5;
  std::string permissionHelpPage;

  // A missing or malformed entry is logged and keeps the value above.
  static LinkSettings load(const vx::Assets& assets);
};

}  // namespace vcont2
