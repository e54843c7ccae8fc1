#pragma once
// The host's pairing panel: it advertises the game to controller phones while open, shows
// this device's name for the phone's list, counts the connected phones on a blinking status
// line, and starts the game when a connected phone (slot 0 or 1) presses fire or the play
// button is pressed. The TV menu places the template kTemplate in its controllers panel;
// showing the panel opens it (Do_OnEnable), hiding it stops the advertising. The scene kScene
// shows it alone. It carries the gamepad assignment too (GamepadConfig, as the pairing panel's
// copy), for hardware pads on the TV. While it advertises it also shows the web address a
// phone's browser joins at, as a QR code and as text under it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/RegisteredInstance.h"

namespace vx {
class Label;
class Object;
class World;
}  // namespace vx

namespace vcont2 {

class PadAddressView;

class BtServerUI : public vx::Behaviour, public RegisteredInstance<BtServerUI> {
 public:
  static constexpr const char* kTemplate = "Prefabs/BtServerUI";
  static constexpr const char* kScene = "PhonePairing";

  vx::Ref<vx::Label> InstructionText;  // optional; its text is a format with {0} for the device name
  std::string strInstructionText;
  vx::Ref<vx::Object> PlayButton;
  vx::Ref<vx::Label> StatusConnText, StatusText, DebugText;
  vx::Ref<vx::Label> LinkProblemText;  // why phones cannot join (a port in use, no network)
  vx::Ref<PadAddressView> PadAddress;  // where a phone's browser joins, as a QR code and text
  std::string strConnText1 = "1-Player Connected!!! Press [FIRE] to Start\nOr pair 2nd Game Pad for 2P Game";
  std::string strConnText2 = "2-Players Connected!!!\nPress [FIRE] to Start!";
  bool m_bIsPinged = false;
  vx::Color colorOrigStatusConnText;
  int iFrameCount = 0;
  int iFrameCountErrClick = -300;

  static void registerTemplate(vx::World& world);
  static void registerScene(vx::World& world);

  void Do_OnEnable();
  void PlayButtonClick();
  void PlayClick();
  void PingAll();
  void PingCallBack(int64_t value, const std::string& device);

  void onCreate() override;
  void onEnable() override { Do_OnEnable(); }
  void onDisable() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void blink();
  void setStatusAlpha(float alpha);
  void startGame();
};

}  // namespace vcont2
