#pragma once
// A component that plays sounds on its object: one main clip (play, stop, pause, loop) and any
// number of one-shots on top of it. Sound runs on wall-clock time: a time scale of 0 does not
// hold it; pause() or Audio::setPaused do. A clip that does not loop ends after its duration
// and isPlaying() turns false. Deactivating or destroying the object stops everything.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace vx {

class Audio;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // The main clip. A different clip stops the one playing.
  void setClip(AudioClip clip);
  // By name from the Audio service; an unknown name is logged and leaves no clip.
  void setClip(std::string_view name);
  const AudioClip& clip() const { return clip_; }
  void setVolume(float volume);  // 0..1; applies at once to everything this source plays
  float volume() const { return volume_; }
  void setLoop(bool loop) { loop_ = loop; }  // taken at the next play()
  bool loop() const { return loop_; }
  // Start the main clip whenever the object goes live or is activated again.
  void setPlayOnActivate(bool on) { playOnActivate_ = on; }
  bool playOnActivate() const { return playOnActivate_; }

  // The main clip from its start, unpaused; replaces it if it plays. One-shots go on.
  void play();
  // Plays once on top of whatever plays, at volume() x volumeScale.
  void playOneShot(const AudioClip& clip, float volumeScale = 1);
  void playOneShot(std::string_view name, float volumeScale = 1);
  void stop();    // the main clip and every one-shot
  void pause();   // holds everything playing now where it is
  void resume();  // goes on from there
  // Something plays and is not paused (one-shots count; Audio::setPaused does not).
  bool isPlaying() const;
  // Position of the main clip in seconds; 0 when none plays.
  double time() const;

 protected:
  void attached() override;
  void activeChanged(bool active) override;
  void detached() override;

 private:
  friend class Audio;
  struct Voice {
    VoiceId id;
    AudioClip clip;
    float scale;  // one-shot volume scale; 1 for the main clip
    bool loop;
    bool main;
    int64_t startFrame;  // its clock starts with the frame after the one it started in
    bool paused = false;
    double position = 0;
  };

  Audio& audio();
  bool mayPlay(const AudioClip& clip) const;
  void start(const AudioClip& clip, float scale, bool loop, bool main);
  void stopVoice(const Voice& v);
  // The service's clock at the end of `frame`: moves every voice on by `seconds`; false
  // once nothing is left.
  bool advance(double seconds, int64_t frame);
  void sendVolumes();
  void holdForDevice();  // Audio::setPaused(true)
  void goOnForDevice();  // Audio::setPaused(false)

  AudioClip clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnActivate_ = false;
  Audio* audio_ = nullptr;
  std::vector<Voice> voices_;
  bool listed_ = false;  // on the service's clock
};

}  // namespace vx
