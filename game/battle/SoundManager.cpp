/*
 * Plays clips as one-shots on a single audio source and remembers the last end-of-game jingle in
 * lastAudio, which onUpdate may repeat. Ordinary effects clear lastAudio and so end the repeating.
 * The volumes are static, filled from the store by SetVolume, and read when a clip starts.
 */
#include "game/battle/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/progress/GameParams.h"

float SoundManager::m_sfSoundVolume = 1;
float SoundManager::m_sfMusicVolume = 1;
float SoundManager::fvolume_overall = 0;
float SoundManager::fvolume_sound = 0;

namespace {
// The repeat rule looks every 64 frames; the high-score jingle alternates with the game-over
// jingle in periods of 150 frames.
constexpr int kRepeatFrames = 64;
constexpr int kAlternateFrames = 150;
// The level-start sound plays a little under the music volume.
constexpr float kGameBeginScale = 0.85f;
}  // namespace

// The settings are percentages: overall 50 and sound 80 give an effect volume of 0.5 * 0.8 = 0.4.
// Muting zeroes the two working volumes, while the fvolume copies keep the stored numbers.
void SoundManager::SetVolume(const vx::Store& store) {
  using game::GameParams;
  const auto overall = static_cast<float>(GameParams::GetVolumeOverall(store));
  const auto sound = static_cast<float>(GameParams::GetVolumeSound(store));
  const auto music = static_cast<float>(GameParams::GetVolumeMusic(store));
  fvolume_overall = overall;
  fvolume_sound = sound;
  if (GameParams::GetMute(store)) {
    m_sfMusicVolume = 0;
    m_sfSoundVolume = 0;
  } else {
    m_sfMusicVolume = (overall / 100.0f) * (music / 100.0f);
    m_sfSoundVolume = (overall / 100.0f) * (sound / 100.0f);
  }
}

void SoundManager::SetAudioSource(vx::AudioSource*) {}

void SoundManager::onCreate() {
  registerInstance();
  audioSource = get<vx::AudioSource>();
  if (!audioSource) audioSource = object().add<vx::AudioSource>();
}

void SoundManager::onStart() {
  m_bLoopCompleteSound = false;
  SetVolume(context().store());
}

void SoundManager::onDestroy() {
  unregisterInstance();
}

void SoundManager::onUpdate() {
  ++iFrameCount;
  // A finished jingle is noticed only on a frame count divisible by 64, so a pause of up to 64
  // frames can come before the repeat.
  if (!m_bLoopCompleteSound || iFrameCount % kRepeatFrames != 0 || lastAudio.empty()) return;
  if (!audioSource || audioSource->isPlaying()) return;
  // At frame 128 the quotient is 0 and the high-score jingle plays; at 192 it is 1 and the
  // game-over jingle plays. lastAudio stays unchanged, so the alternation goes on.
  if (lastAudio == HighScoreSound)
    playEffect((iFrameCount / kAlternateFrames) % 2 == 0 ? HighScoreSound : GameOverSound, m_sfSoundVolume);
  else
    playEffect(lastAudio, m_sfSoundVolume);
}

void SoundManager::playEffect(const std::string& clip, float volume) {
  if (!audioSource || clip.empty()) return;
  audioSource->playOneShot(clip, volume);
}

void SoundManager::playOrdinary(const std::string& clip) {
  lastAudio.clear();
  playEffect(clip, m_sfSoundVolume);
}

void SoundManager::PlayShootSound() { playOrdinary(shootSound); }
void SoundManager::PlayDeadSound() { playOrdinary(deadSound); }
void SoundManager::PlayGetShootedSound() { playOrdinary(getShootedSound); }
void SoundManager::PlayCoutingSound() { playOrdinary(countingSound); }
void SoundManager::PlayMainHouseExploreSound() { playOrdinary(mainHouseSound); }
void SoundManager::PlayItiemShowSound() { playOrdinary(itiemShowSound); }
void SoundManager::PlayObjectShootedSound() { playOrdinary(objectShootedSound); }
void SoundManager::PlayGetItemSound() { playOrdinary(getItiemSound); }

void SoundManager::PlayGameBeginSound(float) {
  lastAudio.clear();
  playEffect(gameBeginSound, m_sfMusicVolume * kGameBeginScale);
}

void SoundManager::PlayMovingSound() {
  // Cleared even when the source is busy and no moving sound starts.
  lastAudio.clear();
  if (audioSource && !audioSource->isPlaying()) playEffect(movingSound, m_sfSoundVolume);
}

void SoundManager::PlayGameCompleteSound(bool bLoop) {
  lastAudio = GameCompleteSound;
  m_bLoopCompleteSound = bLoop;
  playEffect(GameCompleteSound, m_sfSoundVolume);
}

void SoundManager::PlayGameOverSound() {
  // The loop flag is left as it was, so this jingle repeats only if looping was already on.
  lastAudio = GameOverSound;
  playEffect(GameOverSound, m_sfSoundVolume);
}

void SoundManager::PlayHighScoreSound(bool bLoop) {
  lastAudio = HighScoreSound;
  m_bLoopCompleteSound = bLoop;
  // Counting from zero makes the first repeats fall in the high-score jingle's period.
  iFrameCount = 0;
  playEffect(HighScoreSound, m_sfSoundVolume);
}

// Leaves lastAudio alone, so a repeating jingle resumes after this clip.
void SoundManager::PlayLevelDoneSound() { playEffect(LevelDoneSound, m_sfSoundVolume); }

void SoundManager::DoLoopComplete(bool b1) { m_bLoopCompleteSound = b1; }
