/*
 * Checks the shared button slots and the menu navigation built on them. Buttons live in static
 * arrays, one entry for each slot, so each fixture clears them before and after a test or one
 * test's presses would show up in the next. The first group writes through SetButton and
 * ReleaseSlot and reads the arrays back. The second sets the arrays directly and steps the
 * navigation, which acts when a button is let go and not when it is pressed.
 */
#include "game/vcont2/VController.h"

#include <gtest/gtest.h>

#include "tests/game/vcont2/LinkFixture.h"

using vcont2::VController;

namespace {

struct Slots : ::testing::Test {
  void SetUp() override { link_test::resetLinkStatics(); }
  void TearDown() override { link_test::resetLinkStatics(); }
};

TEST_F(Slots, ButtonNamesAreComparedInUpperCase) {
  VController::SetButton("fire", 1, true);
  EXPECT_TRUE(VController::Fire[1]);
  VController::SetButton("StArT", 0, true);
  EXPECT_TRUE(VController::StartBtn[0]);
}

TEST_F(Slots, UnknownNamesAndSlotsOutsideZeroToThreeChangeNothing) {
  for (int slot : {-1, 4, 7}) VController::SetButton("Up", slot, true);
  // Slot 0 is valid, so here only the unknown name can stop the press.
  VController::SetButton("Jump", 0, true);
  EXPECT_EQ(VController::Up, VController::Slots{});
}

TEST_F(Slots, RemoteBackIsConsumedByTheFirstRead) {
  VController::SetButton("Start", 1, true);
  // Start in slot 1 counts as Back. Reading it clears the press, so one press gives one Back.
  EXPECT_TRUE(VController::IsRemoteBack());
  EXPECT_FALSE(VController::IsRemoteBack());
}

TEST_F(Slots, RemoteFireReadsOnlySlotsZeroAndOne) {
  VController::SetButton("Fire", 2, true);
  VController::SetButton("Fire", 3, true);
  EXPECT_FALSE(VController::IsRemoteFire());
  VController::SetButton("Fire", 0, true);
  EXPECT_TRUE(VController::IsRemoteFire());
  // The reads above leave the press in slot 2 as it was.
  EXPECT_TRUE(VController::Fire[2]);
}

TEST_F(Slots, ReleasingASlotLetsGoOfEveryButtonOfThatSlotOnly) {
  for (const char* b : {"Up", "Down", "Left", "Right", "Fire", "Start"}) {
    VController::SetButton(b, 0, true);
    VController::SetButton(b, 1, true);
  }
  VController::ReleaseSlot(0);
  // A slot out of range is ignored, and slot 1 must still be held afterwards.
  VController::ReleaseSlot(9);
  for (auto* s : {&VController::Up, &VController::Down, &VController::Left, &VController::Right, &VController::Fire,
                  &VController::StartBtn}) {
    EXPECT_FALSE((*s)[0]);
    EXPECT_TRUE((*s)[1]);
  }
}

}  // namespace

// Menu navigation by the phones' releases.
#include "game/vcont2/VCUtil.h"

namespace {

struct PhoneNavigation : ::testing::Test {
  void SetUp() override {
    link_test::resetLinkStatics();
    // The navigation remembers held buttons between calls in a shared instance, so clearing the
    // slots alone would leave a release from the last test to be seen.
    vcont2::VCUtil::ResetButtons();
  }
  void TearDown() override { link_test::resetLinkStatics(); }
  vx::UiActionSet step() { return vcont2::VCUtil::instance().UpdateNavigateSelectable(); }
};

TEST_F(PhoneNavigation, FireHeldForFramesClicksOnceWhenLetGo) {
  VController::Fire[0] = true;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(step().any());
  VController::Fire[0] = false;
  EXPECT_TRUE(step().has(vx::UiAction::Submit));
  EXPECT_FALSE(step().any());
}

TEST_F(PhoneNavigation, OnlyTheFirstDirectionLetGoInAFrameMoves) {
  VController::Up[0] = VController::Left[1] = true;
  // This step lets the navigation see both buttons held. Without it there would be no release to
  // notice below.
  step();
  VController::Up[0] = VController::Left[1] = false;
  // The whole set is compared, so it also proves that Left was dropped and not added to Up.
  EXPECT_EQ(step(), [] {
    vx::UiActionSet s;
    s.set(vx::UiAction::Up);
    return s;
  }());
}

TEST_F(PhoneNavigation, AButtonHeldOnTheOtherPhoneHoldsBackTheRelease) {
  VController::Down[0] = VController::Down[1] = true;
  step();
  // Down counts as held while either phone holds it, so the release comes only when the second
  // phone lets go.
  VController::Down[0] = false;
  EXPECT_FALSE(step().any());
  VController::Down[1] = false;
  EXPECT_TRUE(step().has(vx::UiAction::Down));
}

}  // namespace
