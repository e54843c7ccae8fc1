#pragma once
// The keys that ask for the pause or its end, and the guard that keeps them quiet for the in-game
// menu's first frames after it was shown or hidden, so the press that opened or closed it does
// not act twice. The input reader's pause toggle and the in-game menu's resume both use them.
namespace vx {
class Input;
}

class PauseKeys {
 public:
  // Frames the in-game menu counts after it is shown or hidden before the keys act again.
  static constexpr int kGuardFrames = 20;
  static bool guardPassed(int menuFrames) { return menuFrames > kGuardFrames; }

  // Joystick 1 or 2 button 9 or 8, a phone's start button, Escape or Back, pressed in this
  // frame. When one was, the phones' start buttons of players 1 and 2 are used up.
  static bool take(const vx::Input& input);
};
