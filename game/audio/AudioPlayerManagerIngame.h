#pragma once
// The background music of a scene: part of the template "Prefabs/InGameMenu", so the menu and
// every level get their own player. Players take turns through four clips (the index carries
// over between scenes) and play at the stored music volume.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/RegisteredInstance.h"

namespace vx {
class AudioSource;
class Store;
}  // namespace vx

class AudioPlayerManagerIngame : public vx::Behaviour, public RegisteredInstance<AudioPlayerManagerIngame> {
 public:
  static int iClip;  // the clip in use; the first player of a run takes the next one, 2

  vx::AudioSource* audio1 = nullptr;
  std::array<std::string, 4> audioClips;  // clip names, from assets/music/music.json

  static void SetVolume();
  static void StartSound() { SetVolume(); }
  static void Play() { SetVolume(); }
  static void StopSound() {}
  static void Stop();
  static void Pause();
  static void UnPause();
  static bool isPlaying();
  static int GetSoundIndex() { return iClip; }
  static bool isLoaded() { return instance != nullptr; }
  static void SelectSoundIndex(int index);
  // The music volume the settings give: 0 when muted, else music x overall / 10000.
  static float MusicVolume(const vx::Store& store);

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void DoClipSelect();
};
