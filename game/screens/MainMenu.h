#pragma once
// The hub: play one or two players, the options panel (volume, information, leaderboards),
// the contact panel, the gamepad panel, TV mode, and quitting after Back twice. One class runs
// "Menu" and "MenuTV"; the scene's name picks the TV menu's differences. Widgets come from the
// screen's layout file by their field names.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"
#include "game/screens/BackConfirm.h"

namespace vx {
class Object;
}

class MainMenu : public vx::Behaviour, public RegisteredInstance<MainMenu> {
 public:
  static inline bool m_sbMainMenuTV = false;
  // Set by the options screen on its way back: the menu opens with its options panel.
  static inline bool m_sbReturnToOptions = false;

  std::string startLevel;
  std::string strControllerInfo;
  int levelPicked = 0;
  std::string MessageOriginal;
  int iFrameCount = 0;

  vx::Ref<vx::Object> DefaultControlGo, ControlTVButton, CopyrightText, MessageText, MessageText2, MessageText3,
      HighScoreText, MainMenuObject, OptionsPanel, ContactUsPanel, GamepadConfigPanelGameObject,
      LeaderBoardsPanelGameObject, OptionsBackButton, OptionsDefaultGo, ContactUsBackButton, ContactUsDefaultGo,
      LeaderBoardsPanelDefaultControl, GPStatus, TVModeButton, TVModeButtonText, RemoveAdsButton, RemoveAdsRHSButton,
      GamepadConfigButtonObject, TVModeWarningGameObject, TVModeWarningGameObject2, AdStatusText, CoinsText,
      LbPanelTitleText, VolumeOptionsButton, BackGroundMusicPrefabGo, OptionsScreenButton;

  bool m_bBackPrev() const { return back_.pending(); }

  void OnPlay(int iPlayerCount);
  void OptionsButtonClick();
  void OptionsBackButtonClick();
  void OptionsVolumeButtonClick();
  void OptionsInfoButtonClick();
  // The options screen: keys, window and pads.
  void OpenOptionsScreen();
  void ContactUsButtonClick(const std::string& s1);
  void ContactUsBackButtonClick();
  void ContactUsOpenWebsite();
  void ContactUsEmailUpdates();
  void ContactUsFacebookPage();
  void ContactUsEmailUs();
  void GamepadConfigButton();
  void WatchAdEarnCoinsButtonClick();
  void GiveCoinsAdSee();
  void TVModeButtonClicked();
  void ControlTVGameClicked();
  void LeaderBoardsButtonClicked();
  void LeaderBoardsBackButtonClicked();
  void ContactUsBack();
  void OptionsBack();
  void GameConfigBack();
  void ShowGamepadStatusInfo();
  void UpdateAdStatus();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  // The menu's widgets from its layout, and its operations bound by name.
  static void build(vx::World& world, bool tvMenu);

 private:
  void Back();
  void select(const vx::Ref<vx::Object>& o);
  void showMain();
  void relabelTvMode();
  std::string BluetoothMessage() const;
  game::BackConfirm back_;
};
