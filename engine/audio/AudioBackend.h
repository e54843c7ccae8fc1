#pragma once
// What the audio model asks of a sound device. Every call has a do-nothing default, so the
// base class itself is the silent backend of headless runs.
//
// A voice is one playing sound. The model picks its id and sends the final volume (source
// volume x one-shot scale x master volume, 0 while muted). A non-looping voice that reaches
// its end is not mentioned again: the backend frees it when its sound runs out.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace vx {

using VoiceId = uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Start `clip` (the file at clip.path) from its beginning; volume 0..1.
  virtual void play(VoiceId /*voice*/, const AudioClip& /*clip*/, float /*volume*/, bool /*loop*/) {}
  virtual void stop(VoiceId /*voice*/) {}
  // Hold the voice where it is / go on from there.
  virtual void pause(VoiceId /*voice*/) {}
  virtual void resume(VoiceId /*voice*/) {}
  virtual void setVolume(VoiceId /*voice*/, float /*volume*/) {}
};

}  // namespace vx
