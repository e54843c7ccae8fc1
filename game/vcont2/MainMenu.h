#pragma once
// The phone-controller kit's plain host screen ("MainMenu"): advertise, see the connected
// phones and the first two slots' buttons, become a controller instead, or start the game.
// While it advertises it shows where a phone's browser joins.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Label;
class Object;
}  // namespace vx

namespace vcont2 {

class PadAddressView;

class MainMenu : public vx::Behaviour {
 public:
  vx::Ref<vx::Label> StatusText, Status2Text, Status3Text;  // Status2Text optional
  vx::Ref<vx::Object> AdvertiseButton;
  vx::Ref<PadAddressView> PadAddress;  // optional: where a phone's browser joins while advertising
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
