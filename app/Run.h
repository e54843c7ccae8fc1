#pragma once
// The two ways of running the game once the process is set up, the start the options ask for
// has passed checkStart() and the runtime's world is set up (setUpWorld): a window run does
// the set-up itself. Each returns the exit code.
#include <functional>
#include <string>

#include "app/Options.h"

namespace vx {
class Runtime;
class World;
}

namespace app {

// No window, no sound: exact 1/30 s frames as fast as possible; prints one JSON line.
int runHeadless(const Options& options, vx::Runtime& runtime);
// A desktop window (SDL2). SDL starts (tens of milliseconds, most of them the system's) while
// `setUp` (app::setUp: 0, or the exit code of a start that cannot go on) runs on another thread.
int runWindowed(const Options& options, vx::Runtime& runtime, const std::function<int()>& setUp);

// --phones: phone control on and the link advertising; prints "link: NAME PORT" once it does.
void hostPhones(vx::World& world);
// Whenever the host advertises: "pad: ADDRESS" on standard output, the web address (with its
// join code) that a phone's browser opens.
void announcePad(const std::string& address);

}  // namespace app
