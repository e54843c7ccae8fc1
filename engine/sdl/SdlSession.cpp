#include "engine/sdl/SdlSession.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <locale.h>

#include <cstdlib>

namespace vx::sdl {
namespace {

constexpr const char* kNoDisplay =
    "no display found: the game needs one (set DISPLAY or WAYLAND_DISPLAY); "
    "--headless --level-set S --level N runs a level without one";

}  // namespace

bool displayAvailable(std::string& why) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) {
    why = "SDL video is not started";
    return false;
  }
  const std::string name = driver;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // SDL falls back to a window nobody sees when no display answers; that is no display to us.
  if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
    why = kNoDisplay;
    return false;
  }
  return true;
}

std::unique_ptr<SdlSession> SdlSession::start(std::string& error) {
  // With no display named, say so before SDL's probing prints its own lines about it.
  const auto unset = [](const char* name) { const char* v = std::getenv(name); return !v || !*v; };
  if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    error = kNoDisplay;
    return nullptr;
  }
  std::unique_ptr<SdlSession> s(new SdlSession());
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SIGINT and SIGTERM stay the game's own (StopSignal.h): SDL would turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  s->video_ = true;
  if (!displayAvailable(error)) return nullptr;
  s->ttf_ = TTF_Init() == 0;
  if (!s->ttf_) s->ttfProblem_ = TTF_GetError();
  return s;
}

SdlSession::~SdlSession() {
  if (ttf_) TTF_Quit();
  if (video_) SDL_Quit();
}

ClassicLocaleHere::ClassicLocaleHere() {
  if (locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    locale_ = c;
    previous_ = uselocale(c);
  }
}

ClassicLocaleHere::~ClassicLocaleHere() {
  if (!locale_) return;
  uselocale(static_cast<locale_t>(previous_));
  freelocale(static_cast<locale_t>(locale_));
}

}  // namespace vx::sdl
