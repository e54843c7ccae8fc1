#pragma once
// Process set-up shared by every way of running the game, in the order main() takes it: the
// assets folder, the command line checked against the game's content, and only then the files
// the game writes (data folder, log, store, analytics); then the world with the game's content.
#include <string>

#include "app/Options.h"

namespace vx {
class Assets;
class Context;
class Runtime;
namespace sdk {
struct UdpLinkSettings;
struct PadServerSettings;
}
}  // namespace vx

namespace app {

// The assets folder; false (with the reason in `error`) when there is none. Writes nothing.
bool locateAssets(vx::Context& context, const std::string& exePath, std::string& error);

// What is wrong with the start the command line asks for ("" when nothing is): a --data-dir
// that cannot be used, then the start checked on a world of its own with the game's content,
// which is then thrown away. Writes nothing.
std::string checkStart(const Options& options, vx::Context& context);

// Data folder (locked for as long as the runtime lives), log file, store file and analytics sink.
void setUpProcess(const Options& options, vx::Runtime& runtime);

// The link to phones on the local network, from the game's settings and the command line.
vx::sdk::UdpLinkSettings linkSettings(const Options& options, const vx::Assets& assets);

// The web server of the phones' pad page, from the game's settings and the command line.
vx::sdk::PadServerSettings padSettings(const Options& options, const vx::Assets& assets);

// The runtime's world gets the game's content and its services (store saving, sound folders,
// the link); the device is a TV with --tv.
void setUpWorld(const Options& options, vx::Runtime& runtime);

// All of the above in that order, the assets looked for from the program's path: 0, or the exit
// code of a start that cannot go on (said why on standard error).
int setUp(const Options& options, vx::Runtime& runtime, const std::string& exePath);

}  // namespace app
