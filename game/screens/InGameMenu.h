#pragma once
// Stand-in for the in-game menu until the screens land: the pause panel opens, and the pause
// keys or a tap on the panel close it again.
// Built by the template "Prefabs/InGameMenu".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class InGameMenu : public vx::Behaviour, public RegisteredInstance<InGameMenu> {
 public:
  static constexpr const char* kTemplate = "Prefabs/InGameMenu";

  vx::Ref<vx::Object> Panel1;
  int iFrameCount = 0;

  void ShowMenu(bool show);
  bool GetShowMenu() const;
  // Leaves the pause: the controller's pause flag, then the battle's time scale and this panel.
  void Resume();
  // The panel was tapped or clicked: resumes, with the same guards as the pause keys.
  void OnPanelTapped();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  static void registerTemplate(vx::World& world);

 private:
  bool mayResume() const;
};
