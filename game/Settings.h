#pragma once
// Settings of the build: the ids, addresses and ports only the maker's accounts and network
// define. One place, so a fork changes them here and nowhere else.
#include <cstdint>

namespace game::settings {

// The game's application id; devices of this game find each other on the link by it.
inline constexpr const char* kApplicationId = "net.varnox2d.game";
// The host's UDP port on the local network (controllers probe it).
inline constexpr uint16_t kLinkPort = 38457;
// A connected controller or host not heard from for this long is disconnected.
inline constexpr double kLinkSilenceSeconds = 5.0;

// The maker's page that shows how to allow the location permission on a phone.
inline constexpr const char* kPermissionHelpPage = "https://varnox2d.example.net/vx2d-setlocpermvid.php";

}  // namespace game::settings
