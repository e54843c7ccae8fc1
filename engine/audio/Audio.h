#pragma once
// The audio service: the clips the game knows by name, the sound device (AudioBackend), and
// the settings that act on every sound at once (master volume, mute, pause). It also runs the
// clock of every sounding AudioSource, once a frame after the behaviours (lateFrame), on
// wall-clock frame time, so a headless run knows when a clip has ended.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace vx {

class AudioSource;
class World;

class Audio : public Service {
 public:
  ServicePhase phase() const override { return ServicePhase::Audio; }
  explicit Audio(World& world);
  ~Audio() override;

  // --- clips ---
  // Adds a clip, or replaces the one of the same name.
  void addClip(AudioClip clip);
  // Adds every .wav file of the folder by its name without extension, with the length its
  // header gives; files that cannot be read are logged and skipped. Returns how many were added.
  int addFolder(const std::filesystem::path& folder);
  // Null when unknown (not logged: for callers that have a fallback).
  const AudioClip* findClip(std::string_view name) const;
  // The clip, or an empty one (logged) when no clip has that name.
  AudioClip clip(std::string_view name) const;
  std::vector<std::string> clipNames() const;

  // --- the device ---
  // Set before anything plays; null restores the silent backend.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // The device given back to its maker, the silent backend in its place.
  std::unique_ptr<AudioBackend> releaseBackend();
  AudioBackend& backend() { return *backend_; }

  // --- every sound at once ---
  void setMasterVolume(float volume);  // 0..1
  float masterVolume() const { return masterVolume_; }
  void setMuted(bool muted);           // silence without losing the volume
  bool muted() const { return muted_; }
  // Holds every sound where it is (clocks stop too), e.g. while the app is in the background.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  void lateFrame(World& world) override;

 private:
  friend class AudioSource;
  VoiceId newVoice() { return ++lastVoice_; }
  // What the device gets for a sound at this volume: master volume applied, 0 when muted.
  float output(float volume) const;
  // A source with something playing joins the clock until it is silent again.
  void listSounding(AudioSource& source);
  void forEachSounding(void (AudioSource::*action)());

  std::map<std::string, AudioClip, std::less<>> clips_;
  mutable std::set<std::string, std::less<>> reportedMissing_;  // each missing name is logged once
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> sounding_;
  VoiceId lastVoice_ = 0;
  float masterVolume_ = 1;
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace vx
