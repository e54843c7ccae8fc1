#pragma once
// Process set-up shared by every way of running the game: where saves, logs and analytics
// go, the assets folder, and the world with the game's content.
#include <memory>
#include <string>

#include "app/Options.h"

namespace vx {
class World;
}

namespace app {

// Data folder, log file, store file, analytics sink and assets folder. False (with the reason in
// `error`) when the game cannot run: no assets folder.
bool setUpProcess(const Options& options, const std::string& exePath, std::string& error);

// A world with the game's content registered and its services joined; the seed given or 1.
std::unique_ptr<vx::World> makeWorld(const Options& options);

}  // namespace app
