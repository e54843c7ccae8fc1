#pragma once
// The buttons of the phones used as wireless controllers, per controller slot (slot 0 is
// player 1's phone, slot 1 player 2's). The link's host side (NWInfo) sets and clears them as
// the phones' press and release messages arrive.
#include <array>
#include <string>
#include <string_view>

namespace vcont2 {

class VController {
 public:
  static constexpr int controllerMax = 4;
  using Slots = std::array<bool, controllerMax>;

  static inline Slots Up{}, Down{}, Left{}, Right{}, Fire{}, StartBtn{};
  static inline bool m_bIsInit = false;
  static inline int ControllerCount = 0;

  // Fresh all-false arrays, once per process.
  static void DoInit();
  // A phone's button by name ("UP", "DOWN", "LEFT", "RIGHT", "FIRE", "START", any letter case).
  static void SetButton(std::string_view button, int slot, bool pressed);
  // Every button of a slot let go (its phone has left). A slot outside 0 to 3 changes nothing.
  static void ReleaseSlot(int slot);
  // The start button of slot 0 or 1 was pressed; the read consumes both.
  static bool IsRemoteBack();
  // The fire button of slot 0 or 1 was pressed; the read consumes both.
  static bool IsRemoteFire();
};

}  // namespace vcont2
