#pragma once
// One panel with two uses: in a level the pause menu ("Game Paused": resume, the main menu, end
// the game, volumes), in the main menus the volume panel ("Volume / Sound Options"). It edits
// the stored volumes and mute and applies them at once to the music and the sound effects.
// Built by the template "Prefabs/InGameMenu" from the layout "layouts/InGameMenu"; the same
// template carries the scene's music player.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/RegisteredInstance.h"
#include "game/screens/ContinueOffer.h"

namespace vx {
class Store;
class Object;
class Slider;
class World;
}  // namespace vx

class InGameMenu : public vx::Behaviour, public RegisteredInstance<InGameMenu> {
 public:
  static constexpr const char* kTemplate = "Prefabs/InGameMenu";
  static constexpr const char* kLayout = "InGameMenu";

  vx::Ref<vx::Object> Panel1, FirstControlGo;
  vx::Ref<vx::Object> ContinueButtons;  // gameObjects[0]: the continue/ad buttons
  vx::Ref<vx::Object> OverallVolumeSlider, MusicVolumeSlider, SoundVolumeSlider, MuteToggle;
  vx::Ref<vx::Object> OverallVolText, MusicVolText, SoundFxVolText;
  vx::Ref<vx::Object> ResumeButton, BackToMenuButton, EndGameButton, ResumeButtonText, TitleText;
  vx::Ref<vx::Object> Ad1StatusText, Ad2StatusText, CoinsCountText, FirstButton;
  std::string strLab1, strLab2, strLab3;
  std::string strCoinsAvailableFmt = "Coins Available: {0}";
  bool bFromMainMenu = false;
  int iFrameCount = 0;
  int iFrameTodoPlaySound = -1;

  InGameMenu();

  void ShowMenu(bool show);
  bool GetShowMenu() const;
  void LoadSoundSettings();
  void ResumeGameButtonClick();
  void EndGameButtonClick();
  void MainMenuButtonClick();
  void MuteToggleChange();
  void OnVolumeChanged(vx::Object* slider);
  void VolumeLevelButtonClick(int iButton);
  void RSliderButtonClick(vx::Object* slider);
  void ShowSliderVolume(vx::Object* slider);
  void Ad1ShowButtonClick() { offer_.Ad1ShowButtonClick(); }
  void Ad2ShowButtonClick() { offer_.Ad2ShowButtonClick(); }
  void PayCoinsButtonClick();
  void RemoveAllAdsButtonClick() { ShowButtons(false); }
  void ShowButtons(bool show) { offer_.ShowButtons(show); }
  static void AddCoins(vx::Store& store, int n);
  static int GetCoins(const vx::Store& store);
  static void GoogleVideoAdShowSuccess() { ContinueOffer::ContinueGame(); }
  static void VantorAdShowSuccess() { ContinueOffer::ContinueGame(); }

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  static void registerTemplate(vx::World& world);

 private:
  vx::Slider* slider(const vx::Ref<vx::Object>& o) const;
  void applyVolumes() const;
  void showAllSliderVolumes();
  bool backPressed() const;
  vx::Routine PreviewOverall();
  ContinueOffer offer_;
};
