#include "engine/sdl/MixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace vx::sdl {
namespace {

constexpr int kFirstChannels = 32;
// Frames the device plays per turn of its thread, about 12 ms: a shot is heard soon after it is
// fired, and closing the device, which waits for the thread's turn to end, is quick at exit.
constexpr int kBufferFrames = 512;
constexpr int kMostChannels = 256;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("audio: no sound device (", SDL_GetError(), "); playing silently");
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    log::warn("audio: cannot open the sound device (", Mix_GetError(), "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  started_ = true;
  open_ = true;
  owner_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  log::info("audio: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " device open");
}

MixerAudio::~MixerAudio() {
  if (!started_) return;
  closeInBackground();
  closing_.join();
  for (auto& [file, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::closeInBackground() {
  if (!open_) return;
  open_ = false;
  closing_ = std::thread([] {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  });
}

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
  if (clip.path.empty()) return nullptr;
  if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
  if (!c) log::warn("audio: cannot load '", clip.path, "': ", Mix_GetError(), "; it stays silent");
  chunks_.emplace(clip.path, c);
  return c;
}

int MixerAudio::freeChannel() {
  for (size_t ch = 0; ch < owner_.size(); ++ch)
    if (!Mix_Playing(static_cast<int>(ch)) && !Mix_Paused(static_cast<int>(ch))) return static_cast<int>(ch);
  if (owner_.size() >= static_cast<size_t>(kMostChannels)) return -1;
  const size_t before = owner_.size();
  owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(std::min<size_t>(before * 2, kMostChannels)))), 0);
  return owner_.size() > before ? static_cast<int>(before) : -1;
}

void MixerAudio::play(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
  if (!open_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  const int ch = freeChannel();
  if (ch < 0) {
    log::debug("audio: every channel is busy; '", clip.name, "' is not heard");
    return;
  }
  Mix_Volume(ch, mixVolume(volume));
  if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
    log::warn("audio: cannot play '", clip.name, "': ", Mix_GetError());
    return;
  }
  owner_[static_cast<size_t>(ch)] = voice;
}

int MixerAudio::channelOf(VoiceId voice) const {
  if (!open_ || voice == 0) return -1;
  for (size_t ch = 0; ch < owner_.size(); ++ch)
    if (owner_[ch] == voice) {
      const int c = static_cast<int>(ch);
      // A channel that ran out (or was taken by a later voice) no longer plays this voice.
      return Mix_Playing(c) || Mix_Paused(c) ? c : -1;
    }
  return -1;
}

void MixerAudio::stop(VoiceId voice) {
  if (const int ch = channelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    owner_[static_cast<size_t>(ch)] = 0;
  }
}

void MixerAudio::pause(VoiceId voice) {
  if (const int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudio::resume(VoiceId voice) {
  if (const int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudio::setVolume(VoiceId voice, float volume) {
  if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

}  // namespace vx::sdl
