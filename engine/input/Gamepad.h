#pragma once
// Joysticks as the input model sees them: up to eight slots, numbered from 1 as the game's
// tables write them ("joystick 1 button 0"). Slot k holds the k-th entry of the joystick
// list (index k - 1).
//
// The standard layout: a backend that knows a device as a gamepad reports its controls on
// these button and axis indices, so the game's fire button (0), pause buttons (8, 9) and
// named axes mean the same on every pad. Unknown devices report their raw numbering.
namespace vx {

inline constexpr int kMaxJoysticks = 8;
inline constexpr int kJoystickButtons = 20;  // buttons 0..19
inline constexpr int kJoystickAxes = 8;      // raw axes 0..7, each -1..1
inline constexpr int kAnyJoystick = 0;       // in queries: whichever joystick

namespace pad {
// Buttons.
inline constexpr int South = 0;  // A
inline constexpr int East = 1;   // B
inline constexpr int West = 2;   // X
inline constexpr int North = 3;  // Y
inline constexpr int LeftShoulder = 4;
inline constexpr int RightShoulder = 5;
inline constexpr int LeftStick = 6;   // stick pressed in
inline constexpr int RightStick = 7;
inline constexpr int BackButton = 8;  // back / select / view
inline constexpr int Start = 9;       // start / menu
inline constexpr int Guide = 10;
inline constexpr int DpadUp = 11;
inline constexpr int DpadDown = 12;
inline constexpr int DpadLeft = 13;
inline constexpr int DpadRight = 14;

// Raw axes, as devices report them: x grows to the right, y grows downwards.
inline constexpr int LeftX = 0;
inline constexpr int LeftY = 1;
inline constexpr int RightX = 2;
inline constexpr int RightY = 3;
inline constexpr int LeftTrigger = 4;   // 0 released .. 1 fully pressed
inline constexpr int RightTrigger = 5;
inline constexpr int DpadX = 6;  // the d-pad (or hat) again, as -1, 0 or 1, so named axes see it
inline constexpr int DpadY = 7;
}  // namespace pad

// One button of one joystick, as the game keeps them in tables.
struct JoystickButton {
  int joystick = kAnyJoystick;  // 1..kMaxJoysticks, or kAnyJoystick
  int button = -1;              // 0..kJoystickButtons-1; anything else is no button at all

  static constexpr JoystickButton none() { return {kAnyJoystick, -1}; }
  constexpr bool operator==(const JoystickButton&) const = default;
};

}  // namespace vx
