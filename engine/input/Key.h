#pragma once
// Keyboard keys, including the keys a TV remote and a phone send (Back, the remote's centre
// button, media keys). Backends translate their own key codes into these.
#include <optional>
#include <string_view>

namespace vx {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right,
  Escape, Back,  // Back: the phone's or TV remote's back key
  Enter, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, CapsLock,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash,
  Backquote,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
  Menu,
  Select,  // the centre (OK) button of a TV remote's direction pad
  MediaPlayPause, MediaStop, MediaNext, MediaPrevious, VolumeUp, VolumeDown, VolumeMute,
  ChannelUp, ChannelDown,
  Count  // not a key: the number of keys
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name as written in input scripts and logs ("Left", "F1", "Num0").
std::string_view keyName(Key key);
// The key of that name (case-sensitive), or none.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace vx
