#pragma once
// The controller screen of a phone that drives another device's game: its buttons (and the
// on-screen joystick and fire there) send button messages to the host through the link, and
// the link's status is shown on the screen's "Status:" label. Only that screen has one;
// everywhere else `instance` is null and nothing is sent.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"
#include "game/vcont2/ControllerButtons.h"

namespace vx {
class Label;
}

namespace vcont2 {

class ControllerEvents : public vx::Behaviour, public RegisteredInstance<ControllerEvents>, public ControllerButtons {
 public:
  vx::Ref<vx::Label> statusText;  // a scene value, or the "Status:" label found at start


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
  void button(uint8_t pressCode, bool pressed) override;
};

}  // namespace vcont2
