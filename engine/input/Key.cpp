/*
 * Translates between key values and their text names, both ways, from one constant table. Going
 * from key to name is a direct index by the enum value, while going from name to key scans the
 * same rows, so a name written by one function reads back through the other. The index relies on
 * the rows standing in enum order, which is checked at compile time.
 */
#include "engine/input/Key.h"

#include <array>
#include <utility>

namespace vx {
namespace {

using K = Key;
// A new key needs its row at the same place as in the enum. The size is fixed at kKeyCount, so a
// surplus row does not compile, and a forgotten one leaves a value-initialised row at the end,
// whose key is A (value 0).
constexpr std::array<std::pair<Key, std::string_view>, kKeyCount> kNames{{
    {K::A, "A"}, {K::B, "B"}, {K::C, "C"}, {K::D, "D"}, {K::E, "E"}, {K::F, "F"}, {K::G, "G"},
    {K::H, "H"}, {K::I, "I"}, {K::J, "J"}, {K::K, "K"}, {K::L, "L"}, {K::M, "M"}, {K::N, "N"},
    {K::O, "O"}, {K::P, "P"}, {K::Q, "Q"}, {K::R, "R"}, {K::S, "S"}, {K::T, "T"}, {K::U, "U"},
    {K::V, "V"}, {K::W, "W"}, {K::X, "X"}, {K::Y, "Y"}, {K::Z, "Z"},
    {K::Num0, "Num0"}, {K::Num1, "Num1"}, {K::Num2, "Num2"}, {K::Num3, "Num3"}, {K::Num4, "Num4"},
    {K::Num5, "Num5"}, {K::Num6, "Num6"}, {K::Num7, "Num7"}, {K::Num8, "Num8"}, {K::Num9, "Num9"},
    {K::Up, "Up"}, {K::Down, "Down"}, {K::Left, "Left"}, {K::Right, "Right"},
    {K::Escape, "Escape"}, {K::Back, "Back"},
    {K::Enter, "Enter"}, {K::Space, "Space"}, {K::Tab, "Tab"}, {K::Backspace, "Backspace"},
    {K::Delete, "Delete"}, {K::Insert, "Insert"}, {K::Home, "Home"}, {K::End, "End"},
    {K::PageUp, "PageUp"}, {K::PageDown, "PageDown"},
    {K::LeftShift, "LeftShift"}, {K::RightShift, "RightShift"}, {K::LeftCtrl, "LeftCtrl"},
    {K::RightCtrl, "RightCtrl"}, {K::LeftAlt, "LeftAlt"}, {K::RightAlt, "RightAlt"},
    {K::CapsLock, "CapsLock"},
    {K::F1, "F1"}, {K::F2, "F2"}, {K::F3, "F3"}, {K::F4, "F4"}, {K::F5, "F5"}, {K::F6, "F6"},
    {K::F7, "F7"}, {K::F8, "F8"}, {K::F9, "F9"}, {K::F10, "F10"}, {K::F11, "F11"}, {K::F12, "F12"},
    {K::Minus, "Minus"}, {K::Equals, "Equals"}, {K::LeftBracket, "LeftBracket"},
    {K::RightBracket, "RightBracket"}, {K::Backslash, "Backslash"}, {K::Semicolon, "Semicolon"},
    {K::Quote, "Quote"}, {K::Comma, "Comma"}, {K::Period, "Period"}, {K::Slash, "Slash"},
    {K::Backquote, "Backquote"},
    {K::Keypad0, "Keypad0"}, {K::Keypad1, "Keypad1"}, {K::Keypad2, "Keypad2"},
    {K::Keypad3, "Keypad3"}, {K::Keypad4, "Keypad4"}, {K::Keypad5, "Keypad5"},
    {K::Keypad6, "Keypad6"}, {K::Keypad7, "Keypad7"}, {K::Keypad8, "Keypad8"},
    {K::Keypad9, "Keypad9"},
    {K::KeypadEnter, "KeypadEnter"}, {K::KeypadPlus, "KeypadPlus"},
    {K::KeypadMinus, "KeypadMinus"}, {K::KeypadMultiply, "KeypadMultiply"},
    {K::KeypadDivide, "KeypadDivide"}, {K::KeypadPeriod, "KeypadPeriod"},
    {K::Menu, "Menu"}, {K::Select, "Select"},
    {K::MediaPlayPause, "MediaPlayPause"}, {K::MediaStop, "MediaStop"},
    {K::MediaNext, "MediaNext"}, {K::MediaPrevious, "MediaPrevious"},
    {K::VolumeUp, "VolumeUp"}, {K::VolumeDown, "VolumeDown"}, {K::VolumeMute, "VolumeMute"},
    {K::ChannelUp, "ChannelUp"}, {K::ChannelDown, "ChannelDown"},
}};

// The table is indexed by the key's value: every row must sit at its key's place.
constexpr bool inEnumOrder() {
  // That trailing row fails here, since 0 differs from its index; swapped or repeated keys fail
  // too. The texts themselves are not compared with anything.
  for (int i = 0; i < kKeyCount; ++i)
    if (static_cast<int>(kNames[static_cast<size_t>(i)].first) != i) return false;
  return true;
}
static_assert(inEnumOrder(), "key name table out of enum order");

}  // namespace

std::string_view keyName(Key key) {
  const int i = static_cast<int>(key);
  // Key::Count and values cast from outside the enum get "?", which no row holds, so keyFromName
  // does not turn it back into a key.
  if (i < 0 || i >= kKeyCount) return "?";
  return kNames[static_cast<size_t>(i)].second;
}

std::optional<Key> keyFromName(std::string_view name) {
  // Linear and exact: "Left" is found at index 38, after the 26 letters, 10 digits, Up and Down,
  // while "left" matches nothing.
  for (const auto& [key, text] : kNames)
    if (text == name) return key;
  return std::nullopt;
}

}  // namespace vx
