#pragma once
// The in-game menu: in a level the pause menu ("Game Paused": resume, back to the main menu, end
// the game, volume), in the main menus the volume panel ("Volume / Sound Options"). Its sliders
// and mute switch edit the stored volumes and apply them at once. Built by the template
// "Prefabs/InGameMenu" from the layout file "layouts/InGameMenu".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class InGameMenu : public vx::Behaviour, public RegisteredInstance<InGameMenu> {
 public:
  static constexpr const char* kTemplate = "Prefabs/InGameMenu";

  vx::Ref<vx::Object> Panel1, FirstControlGo;
  vx::Ref<vx::Object> OverallVolumeSlider, MusicVolumeSlider, SoundVolumeSlider, MuteToggle;
  vx::Ref<vx::Object> OverallVolText, MusicVolText, SoundFxVolText;
  vx::Ref<vx::Object> ResumeButton, BackToMenuButton, EndGameButton, ResumeButtonText, TitleText;
  std::string strLab1, strLab2, strLab3;
  bool bFromMainMenu = false;
  int iFrameCount = 0;

  void ShowMenu(bool show);
  bool GetShowMenu() const;
  // Leaves the pause: the controller's pause flag, then the battle's time scale and this panel.
  void Resume();
  // The resume button: in the main menus it closes the panel, in a level it resumes.
  void ResumeGameButtonClick();
  void EndGameButtonClick();
  void MainMenuButtonClick();
  void LoadSoundSettings();
  void MuteToggleChange();
  void OnVolumeChanged(vx::Object* slider);
  void VolumeLevelButtonClick(int iButton);
  void ShowSliderVolume(vx::Object* slider);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  static void registerTemplate(vx::World& world);

 private:
  bool mayResume() const;
  void applyVolumes();
};
