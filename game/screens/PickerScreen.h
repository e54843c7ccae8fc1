#pragma once
// What the level-set and level pickers share: the message line (shown only while it holds
// text, with the back button hidden meanwhile), the default button, and Back twice to the
// main menu with a three-second countdown between.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/screens/BackConfirm.h"

namespace vx {
class Object;
}

class PickerScreen : public vx::Behaviour {
 public:
  vx::Ref<vx::Object> DefaultButton;
  vx::Ref<vx::Object> MessageText;
  vx::Ref<vx::Object> BackButtonGameObject;

  bool m_bBackPrev() const { return back_.pending(); }
  void SetMessage(const std::string& s1);
  void OnMainMenu();

  void onUpdate() override;

 protected:
  void selectDefault();

 private:
  game::BackConfirm back_;
};
