/*
 * Looks up the engine's key for an SDL scancode, with no state: runs that lie in the same order in
 * both tables are shifted by their offset, and the rest go through a switch.
 */
#include "engine/sdl/KeyMap.h"

namespace vx::sdl {

// D is three after A in SDL's table, so it becomes Key::A plus 3. This holds as long as Key lists
// A-Z, 1-9, F1-F12 and the keypad's 1-9 each as an unbroken run; a key put in the middle of one
// would shift those after it. A scancode without an engine key gives nullopt, and
// DeviceInput::handle drops it.
std::optional<Key> keyFromScancode(SDL_Scancode code) {
  // Letters, digits and F-keys are contiguous in both tables.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL puts 0 after 9, as on the keyboard's top row, so 0 is left to the switch.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  // F13 and up lie elsewhere in SDL's table and end at nullopt.
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  // The keypad's 0 also follows its 9 and has its own case below.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_KP_0: return Key::Keypad0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    // Android's back button arrives as this scancode, apart from Escape and Backspace.
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    // Two scancodes share Enter, so the game cannot tell them apart; the keypad's Enter stays a
    // key of its own.
    case SDL_SCANCODE_RETURN2: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
    case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
    case SDL_SCANCODE_MENU: return Key::Menu;
    // The context menu key of PC keyboards; it shares Key::Menu with the scancode above.
    case SDL_SCANCODE_APPLICATION: return Key::Menu;
    case SDL_SCANCODE_SELECT: return Key::Select;
    case SDL_SCANCODE_AUDIOPLAY: return Key::MediaPlayPause;
    case SDL_SCANCODE_AUDIOSTOP: return Key::MediaStop;
    case SDL_SCANCODE_AUDIONEXT: return Key::MediaNext;
    case SDL_SCANCODE_AUDIOPREV: return Key::MediaPrevious;
    case SDL_SCANCODE_VOLUMEUP: return Key::VolumeUp;
    case SDL_SCANCODE_VOLUMEDOWN: return Key::VolumeDown;
    case SDL_SCANCODE_MUTE: return Key::VolumeMute;
    case SDL_SCANCODE_AUDIOMUTE: return Key::VolumeMute;
    default: return std::nullopt;
  }
}

}  // namespace vx::sdl
