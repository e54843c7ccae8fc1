#pragma once
// The controller phones' one-byte protocol. Byte 0 is the code; a button's release code is
// its press code + 8. Pings carry four more bytes: the low 32 bits of the sender's clock as a
// file time (100 ns steps since 1 January 1601, UTC), least significant first; a ping-back
// returns them unchanged.
#include <array>
#include <cstdint>
#include <string_view>

namespace vcont2::wire {

inline constexpr uint8_t kUp = 0, kDown = 1, kFire = 2, kLeft = 3, kRight = 4, kStart = 5, kPing = 6;
inline constexpr uint8_t kReleased = 8;  // added to a press code
inline constexpr uint8_t kPingBack = kPing + kReleased;
inline constexpr size_t kPingSize = 5;
// The buttons by code, as the host names them when it sets a slot.
inline constexpr std::array<std::string_view, 6> kButtonNames = {"Up", "Down", "Fire", "Left", "Right", "Start"};

// The low 32 bits of the current time as a file time.
uint32_t fileTimeLow32();

}  // namespace vcont2::wire
