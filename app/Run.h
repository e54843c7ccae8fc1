#pragma once
// The two ways of running the game once the process is set up, the start the options ask for
// has passed checkStart() and the runtime's world is set up (setUpWorld). Each returns the
// exit code.
#include <string>

#include "app/Options.h"

namespace vx {
class Runtime;
class World;
}

namespace app {

// No window, no sound: exact 1/30 s frames as fast as possible; prints one JSON line.
int runHeadless(const Options& options, vx::Runtime& runtime);
// A desktop window (SDL2).
int runWindowed(const Options& options, vx::Runtime& runtime);

// --phones: phone control on and the link advertising; prints "link: NAME PORT" once it does.
void hostPhones(vx::World& world);
// Whenever the host advertises: "pad: ADDRESS" on standard output, the web address (with its
// join code) that a phone's browser opens.
void announcePad(const std::string& address);

}  // namespace app
