#pragma once
// The sound test screen (scene "SoundTest"): lists the four music clips, plays, pauses, resumes
// and stops the scene's music player, and selects a clip by the number typed into its text
// field. Widgets from "layouts/SoundTest".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class AudioTestSceneScript : public vx::Behaviour {
 public:
  static constexpr const char* kScene = "SoundTest";
  static constexpr const char* kLayout = "SoundTest";

  vx::Ref<vx::Object> BackGroundMusicPrefabGo, TextConsole, InputField1;
  vx::Ref<vx::Object> DefaultButton;  // selected when the screen opens

  void ClickPlay();
  void ClickPause();
  void ClickResume();
  void ClickStop();
  void ClickClear();
  void ClickSelectSound();
  void ClickReload();
  void ClickAnyButton();
  void ClickBack();
  std::string console() const;

  void onCreate() override;
  void onStart() override;

  static void build(vx::World& world);

 private:
  void append(const std::string& s);
  static std::string currentClipName();
};
