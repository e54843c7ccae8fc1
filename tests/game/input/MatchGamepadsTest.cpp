// The stored gamepad assignment turned back into joystick indexes.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

namespace {

using game::GlobalQV;
namespace keys = game::keys;

// Each row stores two names, passes the list of connected pads and expects each player's index in
// that list, or -1 with the missing flag set. In the first row "Pad A" is found at index 1
// although the connected name has spaces around it.
TEST(MatchGamepads, StoredNamesFindTheirPadsWhateverTheOrder) {
  struct Case {
    const char* name1;
    const char* name2;
    std::vector<std::string> connected;
    int p1, p2;
    bool missing1, missing2, remote1, remote2;
  } cases[] = {
      {"Pad A", "Pad B", {"Pad B", " Pad A "}, 1, 0, false, false, false, false},
      {"Twin", "Twin", {"Twin", "Twin"}, 0, 1, false, false, false, false},  // the same name twice: the skip tells them apart
      {"Pad A", "Pad B", {"Pad A"}, 0, -1, false, true, false, false},
      {"Pad A", "Pad B", {}, -1, -1, true, true, false, false},
      {"xiaomi rc 2", "Pad B", {"xiaomi rc 2", "Pad B"}, 0, 1, false, false, true, false},
      {"Pad A", "Xiaomi RC", {"Pad A"}, 0, -1, false, true, false, true},
      {"pad a", "", {"Pad A", ""}, -1, -1, true, true, false, false},  // case counts; an empty name never matches
  };
  vx::Store store;
  for (const auto& c : cases) {
    store.useMemory();
    keys::write(store, keys::gamepadName(1), c.name1);
    keys::write(store, keys::gamepadName(2), c.name2);
    GlobalQV::MatchGamepads(store, c.connected);
    EXPECT_EQ(GlobalQV::iP1ControllerIndex, c.p1) << c.name1;
    EXPECT_EQ(GlobalQV::iP2ControllerIndex, c.p2) << c.name2;
    EXPECT_EQ(GlobalQV::iP1ContMissing, c.missing1) << c.name1;
    EXPECT_EQ(GlobalQV::iP2ContMissing, c.missing2) << c.name2;
    // The remote flag follows the stored name, not the connection: "Xiaomi RC" is absent in its
    // row, so its index is -1, yet the flag is true.
    EXPECT_EQ(GlobalQV::bP1XiaomiRC, c.remote1) << c.name1;
    EXPECT_EQ(GlobalQV::bP2XiaomiRC, c.remote2) << c.name2;
    // The default of -5 is no possible index, so a number that was not stored cannot pass for a
    // match.
    if (c.p1 >= 0) {
      EXPECT_EQ(keys::read(store, keys::gamepadNum(1), -5), c.p1);
    }
  }
  // These fields are static and outlive the test, so they are put back for whichever test runs
  // next in the process.
  GlobalQV::iP1ControllerIndex = GlobalQV::iP2ControllerIndex = -1;
  GlobalQV::bP1XiaomiRC = GlobalQV::bP2XiaomiRC = false;
  GlobalQV::iP1ContMissing = GlobalQV::iP2ContMissing = false;
}

}  // namespace
