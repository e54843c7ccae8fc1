#pragma once
// SDL's video, events and gamepads and its font library, started for as long as a session
// lives. Starting is mostly the system's own work (the display's connection, the input
// devices) and takes tens of milliseconds: a program may start a session while it sets itself
// up on another thread and hand it to the runner (SdlRunner::open).
// SDL's start sets the process's locale for a moment (for the keyboard's input method): a
// thread working beside it keeps a locale of its own (ClassicLocaleHere).
#include <memory>
#include <string>

namespace vx::sdl {

// True when SDL can reach a real display (not its off-screen or dummy stand-in, unless
// SDL_VIDEODRIVER asks for one); otherwise false with the reason.
bool displayAvailable(std::string& why);

class SdlSession {
 public:
  // Null, with the reason in `error`, when there is no display or SDL does not start. Logs
  // nothing, so that it may run beside a thread that does.
  static std::unique_ptr<SdlSession> start(std::string& error);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // Whether the font library started (else text is not drawn); why not.
  bool textStarted() const { return ttf_; }
  const std::string& textProblem() const { return ttfProblem_; }

 private:
  SdlSession() = default;
  bool video_ = false, ttf_ = false;
  std::string ttfProblem_;
};

// While it lives, the thread that made it uses the C locale whatever the process's is, so that
// numbers it reads and writes keep their decimal point.
class ClassicLocaleHere {
 public:
  ClassicLocaleHere();
  ~ClassicLocaleHere();
  ClassicLocaleHere(const ClassicLocaleHere&) = delete;
  ClassicLocaleHere& operator=(const ClassicLocaleHere&) = delete;

 private:
  void* locale_ = nullptr;
  void* previous_ = nullptr;
};

}  // namespace vx::sdl
