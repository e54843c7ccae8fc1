#pragma once
// The sound device through SDL's own audio: each voice of the audio model plays on a channel of
// a small mixer of ours, which adds up the channels' sounds (each at its volume) in SDL's sound
// thread. Clips are WAV files, loaded on first use, converted to the device's format and kept.
// Without a sound device (or with a file that will not load) the game plays on silently; the
// reason is logged once.
#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vx::sdl {

class MixerAudio : public AudioBackend {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // A device is open and sounds are heard.
  bool ok() const { return open_; }
  // Stops every sound and closes the device on a thread of its own: SDL lets its sound
  // thread play out two buffers before it ends, which the rest of a shutdown need not wait
  // for. Nothing is heard afterwards; the destructor waits for the close.
  void closeInBackground();

  void play(VoiceId voice, const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;

  // The channel playing the voice, or -1 once it has ended or was never heard.
  int channelOf(VoiceId voice) const;
  // A channel's volume (0 to SDL_MIX_MAXVOLUME) and whether it is held.
  int channelVolume(int channel) const;
  bool channelPaused(int channel) const;
  // The device's next `bytes` of sound added into `stream` (in the device's format), as its
  // sound thread asks for them: for tests, which see what would be heard.
  void mixInto(uint8_t* stream, int bytes);
  const SDL_AudioSpec& deviceFormat() const { return spec_; }

 private:
  struct Sound {
    std::vector<uint8_t> bytes;  // in the device's format
  };
  struct Channel {
    const Sound* sound = nullptr;  // null: free
    size_t at = 0;                 // bytes of it played
    int volume = SDL_MIX_MAXVOLUME;
    bool loop = false, paused = false;
    VoiceId voice = 0;
  };
  // Runs in SDL's sound thread, which holds the device's lock meanwhile.
  static void fill(void* self, Uint8* stream, int bytes);
  void mix(uint8_t* stream, int bytes);
  const Sound* sound(const AudioClip& clip);
  Channel* playing(VoiceId voice);
  const Channel* playing(VoiceId voice) const;

  bool started_ = false;  // the audio subsystem is started (and is quit by the destructor)
  bool open_ = false;     // the device is open and not closing
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::thread closing_;
  std::map<std::string, std::unique_ptr<Sound>> sounds_;  // by file; null: failed, logged
  std::vector<Channel> channels_;                         // changed under the device's lock
};

}  // namespace vx::sdl
