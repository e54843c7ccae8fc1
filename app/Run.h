#pragma once
// The two ways of running the game once the process is set up and the start the options ask
// for has passed checkStart(). Each returns the exit code.
#include "app/Options.h"

namespace app {

// No window, no sound: exact 1/30 s frames as fast as possible; prints one JSON line.
int runHeadless(const Options& options);
// A desktop window (SDL2).
int runWindowed(const Options& options);

}  // namespace app
