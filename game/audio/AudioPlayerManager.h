#pragma once
// A music player that lives from its first creation to the end of the run and loops one clip;
// later copies remove themselves. No shipped scene carries it: every scene's music comes from
// AudioPlayerManagerIngame in the template "Prefabs/InGameMenu".
#include <string>

#include "engine/core/Component.h"
#include "game/RegisteredInstance.h"

namespace vx {
class AudioSource;
}

class AudioPlayerManager : public vx::Behaviour, public RegisteredInstance<AudioPlayerManager> {
 public:
  vx::AudioSource* audio1 = nullptr;
  std::string Clip1, Clip2, Clip3;  // clip names; Clip3 is not used

  // Stop, then switch between Clip1 and Clip2, loop and play.
  static void StopSound();
  static void StartSound();

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
};
