#pragma once
// The short sound effects of a level and of the game-over screen, played on one audio source at
// volumes derived from the stored sound settings. It can repeat the last end-of-game jingle.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

namespace vx {
class AudioSource;
class Store;
}  // namespace vx

class SoundManager : public vx::Behaviour, public RegisteredInstance<SoundManager> {
 public:
  // The current sound player; set when created, cleared when destroyed.
  static float m_sfSoundVolume;  // effects, 0 ... 1
  static float m_sfMusicVolume;  // music, 0 ... 1
  static float fvolume_overall;  // copies of the stored settings, 0 ... 100
  static float fvolume_sound;

  bool isSoundOn = true;  // not consulted
  // Clip names (scene values).
  std::string shootSound;
  std::string deadSound;
  std::string getShootedSound;
  std::string gameBeginSound;
  std::string movingSound;
  std::string countingSound;
  std::string mainHouseSound;
  std::string itiemShowSound;
  std::string objectShootedSound;
  std::string getItiemSound;
  std::string GameCompleteSound;
  std::string GameOverSound;
  std::string HighScoreSound;
  std::string LevelDoneSound;

  bool m_bLoopCompleteSound = false;  // repeat lastAudio while the source is silent
  vx::Ref<vx::AudioSource> audioSource;
  std::string lastAudio;  // the jingle to repeat; empty after any ordinary effect
  int iFrameCount = 0;

  // Effect volume from the stored overall, sound and music settings (0 while muted).
  static void SetVolume(const vx::Store& store);
  // Kept for callers of the old interface; does nothing.
  static void SetAudioSource(vx::AudioSource* as1);

  void PlayShootSound();
  void PlayDeadSound();
  void PlayGetShootedSound();
  void PlayGameBeginSound(float f1);  // f1 is not used
  void PlayCoutingSound();
  void PlayMovingSound();  // only when the source is silent
  void PlayMainHouseExploreSound();
  void PlayItiemShowSound();
  void PlayObjectShootedSound();
  void PlayGetItemSound();
  void PlayGameCompleteSound(bool bLoop);
  void PlayGameOverSound();
  void PlayHighScoreSound(bool bLoop);
  void PlayLevelDoneSound();
  void DoLoopComplete(bool b1);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  void playEffect(const std::string& clip, float volume);
  void playOrdinary(const std::string& clip);
};
