#pragma once
// The gamepad assignment panel: one button per connected joystick, named as the system names
// it; the first pick is player 1's pad, the second player 2's. The choice is stored by name,
// so it survives the list's order changing between runs. A pad plugged in or out while the
// panel is open updates the list.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

namespace vx {
class Object;
}

class GamepadConfig : public vx::Behaviour, public RegisteredInstance<GamepadConfig> {
 public:
  std::vector<vx::Ref<vx::Object>> GamepadNamesText;    // name label of pad button k
  std::vector<vx::Ref<vx::Object>> GamepadNamesButton;  // pad button k
  std::vector<vx::Ref<vx::Object>> WhichPlayerText;     // "P1" / "P2" beside pad button k
  vx::Ref<vx::Object> StatusText, ParentObject, BackButton, ResetButton, DebugText, SelectTargetGameObject;
  int iPlayerSelected = 0;
  // The TV pairing panel's copy: it always stores "GamepadSet" as 1, and its reset leaves the
  // stored assignment as it is (only the panel and this run's indexes are reset).
  bool pairingPanelCopy = false;

  void SelectDefault();
  void GamepadClicked(int k);
  void ResetGamepadClicked();
  void BackButtonClicked();
  bool DetectGamepad();
  void PopulateOnScreenGamepadInfo();
  void ShowSelected(int k, bool selected);
  void SaveGamePad(int k, int n);
  void UpdateSelected();
  void InvokeUpdateSelected();
  void InvokeSelectControl(float delay);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void setStatus(const std::string& s);
  // The stored assignment matched to the pads there are, and shown on their buttons.
  void markStoredPads();
  std::vector<std::string> joystickNames() const;  // connected ones, in order
  std::vector<std::string> shownNames_;            // what the buttons show now (hot-plug check)
  bool filled_ = false;                            // SelectDefault has filled the panel
};
