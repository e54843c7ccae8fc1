#pragma once
// The controller screen of a phone that drives another device's game: its buttons (and the
// on-screen joystick and fire there) send button messages to the host through the link, and
// the link's status is shown on the screen's "Status:" label. Only that screen has one;
// everywhere else `instance` is null and nothing is sent.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

namespace vx {
class Label;
}

namespace vcont2 {

class ControllerEvents : public vx::Behaviour, public RegisteredInstance<ControllerEvents> {
 public:
  vx::Ref<vx::Label> statusText;  // a scene value, or the "Status:" label found at start

  void UpButtonPressed();
  void UpButtonReleased();
  void DownButtonPressed();
  void DownButtonReleased();
  void LeftButtonPressed();
  void LeftButtonReleased();
  void RightButtonPressed();
  void RightButtonReleased();
  void FireButtonPressed();
  void FireButtonReleased();
  void StartButtonPressed();

  void StartDiscovery();
  void JoinAsController();  // the last host found
  void Disconnect();
  void StopDiscovery();
  void BackButtonPressed();

  void SetStatusText(const std::string& text);
  void Debug_Log(const std::string& text);

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
};

}  // namespace vcont2
