#pragma once
// The phone-controller kit's plain host screen ("MainMenu"): advertise, see the connected
// phones and the first two slots' buttons, become a controller instead, or start the game.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Label;
class Object;
}  // namespace vx

namespace vcont2 {

class MainMenu : public vx::Behaviour {
 public:
  vx::Ref<vx::Label> StatusText, Status2Text, Status3Text;  // Status2Text optional
  vx::Ref<vx::Object> AdvertiseButton;
  int ii = 0;

  void Advertise();
  void Controller();
  void PlayGameButton();
  void DisconnectAll();
  void StopAdvertising();
  void SetStatusText(const std::string& text);
  void Debug_Log(const std::string& text);
  static int b2i(bool b) { return b ? 1 : 0; }

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
};

}  // namespace vcont2
