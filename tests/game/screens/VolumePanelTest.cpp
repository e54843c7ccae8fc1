// The in-game menu's panel as the main menu's volume panel.
#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/InGameMenu.h"

namespace {

namespace keys = game::keys;

struct VolumePanelTest : game_test::MenuWorld {
  // Goes through the buttons as a player would, with a frame after each click, so the panel is
  // opened by the main menu and not by a level.
  void openVolume() {
    start("Menu");
    find("OptionsButton")->get<vx::Button>()->click();
    frames(1);
    find("VolumeOptionsButton")->get<vx::Button>()->click();
    frames(1);
  }
};

TEST_F(VolumePanelTest, AFreshInstallShowsSeventyFivePercentAndTheProducts) {
  openVolume();
  ASSERT_NE(InGameMenu::instance, nullptr);
  EXPECT_TRUE(InGameMenu::instance->GetShowMenu());
  EXPECT_EQ(textOf("TitleText"), "Volume / Sound Options");
  EXPECT_EQ(textOf("ResumeButtonText"), "Back To Menu");
  // The panel already sits in the main menu, so the button leading there is hidden and the resume
  // button is relabelled to do the closing.
  EXPECT_FALSE(shown("BackToMenuButton"));
  EXPECT_EQ(textOf("OverallVolText"), " 75%");
  // The second number is the volume in effect, the channel's own times the overall one: 75% of 75%
  // is 56.25%, shown as 56%.
  EXPECT_EQ(textOf("MusicVolText"), " 75% --> 56%");
  EXPECT_EQ(textOf("SoundFxVolText"), " 75% --> 56%");
  EXPECT_EQ(selectedName(), "ResumeButton");
}

TEST_F(VolumePanelTest, MutePresetsAndSlidersWriteTheStoreAndTheLabels) {
  openVolume();
  find("MuteToggle")->get<vx::Toggle>()->flip();
  EXPECT_EQ(keys::read(store(), keys::kVolMute), 1);
  // Muting brings only the effective volume to 0; the channel's own 75% is kept for when the mute
  // is lifted.
  EXPECT_EQ(textOf("MusicVolText"), " 75% --> 0%");
  find("MuteToggle")->get<vx::Toggle>()->flip();
  find("PresetLow")->get<vx::Button>()->click();
  EXPECT_EQ(keys::read(store(), keys::kVolOverall), 40);
  EXPECT_EQ(keys::read(store(), keys::kVolMusic), 50);
  EXPECT_EQ(textOf("OverallVolText"), " 40%");
  // The low preset stores 40 overall and 50 for music, so 40% of 50% gives 20%.
  EXPECT_EQ(textOf("MusicVolText"), " 50% --> 20%");
  find("OverallVolumeSlider")->get<vx::Slider>()->setValue(80);
  EXPECT_EQ(keys::read(store(), keys::kVolOverall), 80);
  // Moving the overall slider also refreshes the music label: 80% of 50% is 40%, while the stored
  // music volume stays 50.
  EXPECT_EQ(textOf("MusicVolText"), " 50% --> 40%");
}

TEST_F(VolumePanelTest, BackClosesOnlyTheVolumePanelAndGivesTheVolumeButtonTheSelection) {
  openVolume();
  tap(vx::Key::Escape);
  EXPECT_FALSE(InGameMenu::instance->GetShowMenu());
  EXPECT_TRUE(shown("OptionsPanel"));
  EXPECT_EQ(selectedName(), "VolumeOptionsButton");
  // With the volume panel gone, the next Back reaches the options panel beneath it.
  tap(vx::Key::Escape);
  EXPECT_FALSE(shown("OptionsPanel"));
}

TEST_F(VolumePanelTest, BackLongAfterOpeningStillClosesOnlyTheVolumePanel) {
  openVolume();
  frames(40);  // the panel's own Back guard has passed too
  tap(vx::Key::Escape);
  EXPECT_FALSE(InGameMenu::instance->GetShowMenu());
  EXPECT_TRUE(shown("OptionsPanel"));
}

}  // namespace
