#pragma once
// "AdNavMessage": the interlude before a level when phones are the controllers. It shows a
// message for a TV or for a phone with an OK button that counts down from 5; the level loads
// when OK is pressed or the count runs out. Without phone control it goes on at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class AdNavMessageScript : public vx::Behaviour {
 public:
  static inline std::string m_sstrSceneName = "Map 1";

  vx::Ref<vx::Object> goAdNavMessage, AdNavMessageTVText, AdNavMessageMobileText, OkButton, OkButtonText;
  bool m_bWaitComplete = false;

  void OkButtonClicked() { m_bWaitComplete = true; }
  void onStart() override;

  static void build(vx::World& world);

 private:
  vx::Routine countdown(std::string sceneName, int seconds);
  void goOn(const std::string& sceneName);
};

// Puts the gamepad and remote selection on a control whenever its panel is switched on.
class MenuOnOffScript : public vx::Behaviour {
 public:
  vx::Ref<vx::Object> DefaultGameObject;
  void onEnable() override;
};
