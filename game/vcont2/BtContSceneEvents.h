#pragma once
// The controller screen ("BtController"): this device becomes a gamepad for a game host. It
// gets the location permission that finding devices needs, searches with a visible countdown,
// lists up to six hosts, joins the one picked, and then shows the direction, fire and back
// buttons, whose presses and releases go to the host. On a desktop the arrow keys (or W A S D),
// Space, L or Enter (fire) and Escape (back) press them too once joined.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vx {
class Button;
class Label;
class Object;
}  // namespace vx

namespace vcont2 {
namespace parts {
class PadButton;
}

class BtContSceneEvents : public vx::Behaviour {
 public:
  static constexpr int epMax = 6;

  vx::Ref<vx::Label> Status2Text, JoiningText;
  bool m_bJoining = false;
  vx::Ref<vx::Object> BtDiscoverPanel;
  bool m_bPrevConnected = false;
  vx::Ref<vx::Object> RemoteBackButton;
  std::vector<vx::Ref<vx::Object>> ToolCanvasGo;
  bool m_bPermGotPrevious = false;
  vx::Ref<vx::Object> AskPermAgainButton, SeePermVideoButton;
  vx::Ref<vx::Object> LocationPermissionNeededGo;
  vx::Ref<vx::Object> SearchInterruptButton;
  vx::Ref<vx::Label> SearchInterruptText;
  vx::Ref<vx::Object> StartDiscoveryButton, StopDiscButton, DisconnectButton, JoinButton;
  std::string strInterruptText;
  int iDiscoverySearchTime = 15;
  bool bDiscoverySearch = true;
  vx::Ref<vx::Object> dialog;
  int iFrameCount = 0;
  std::string strStatus2;
  std::array<std::string, epMax> epId{}, epName{};
  int epCount = 0;
  bool m_bDisc = false;
  std::vector<vx::Ref<vx::Label>> EndPointNameText;
  std::vector<vx::Ref<vx::Object>> EndPointNameButton;
  float fSearchStart = 0, fFirstFound = 0;
  std::string s2;
  // The pad, shown while joined (the keyboard presses it only then).
  vx::Ref<vx::Object> ControllerPad;
  std::vector<parts::PadButton*> padButtons;

  void StartDiscovery();
  void EndPointClicked(int k);
  void SearchInterruptClick();
  void StopDiscovery();
  void Disconnect();
  void JoinAsController();
  void BackButtonPressed();
  void BackRemoteButtonPressed();
  void UpButtonPressed();
  void UpButtonReleased();
  void DownButtonPressed();
  void DownButtonReleased();
  void FireButtonPressed();
  void FireButtonReleased();
  void LeftButtonPressed();
  void LeftButtonReleased();
  void RightButtonPressed();
  void RightButtonReleased();
  void Ping();
  void AskPermAgainClicked();
  void SeePermSetVideoClicked();
  void SetStatusText(const std::string& text);
  void Debug_Log(const std::string& text);
  void EndPointFound(const std::string& id, const std::string& name);
  void EndPointLost(const std::string& id);
  void JoinResult(const std::string& text);
  void PingCallback(int64_t value, const std::string& from);
  void ShowBtControls(bool show);
  void SetSearchInterruptUI(bool visible);
  void ShowDiscoveryButtonFlow();
  void StartCodePermissionsOk();
  void PermFlowStart();
  void vv1();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  vx::Routine Countdown();
  void everySixteenthFrame();
  void updateDialog();
  void hideHostButtons();
  void showHost(int k);
  float sceneTime() const;
  bool connected() const;
};

}  // namespace vcont2
