#pragma once
// The sound device through SDL_mixer: each voice of the audio model plays on a mixer channel.
// Clips are loaded from their files on first use and kept. Without a sound device (or with a
// file that will not load) the game plays on silently; the reason is logged once.
#include <SDL2/SDL_mixer.h>

#include <map>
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

 private:
  Mix_Chunk* chunk(const AudioClip& clip);
  int freeChannel();

  bool started_ = false;  // the audio subsystem is started (and is quit by the destructor)
  bool open_ = false;     // the device is open and not closing
  std::thread closing_;
  std::map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: failed, logged
  std::vector<VoiceId> owner_;                // voice on each channel (0: none)
};

}  // namespace vx::sdl
