/*
 * Plays sounds by mixing them in software into SDL's audio stream. play gets a clip through sound,
 * which converts it once to the device's format, and puts it in a free channel; SDL's thread calls
 * fill, which mixes the channels that have a sound. Both threads share channels_, so the game's
 * side takes a DeviceLock before it reads or changes one. Without a device, open_ stays false and
 * play, stop and the like do nothing.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace vx::sdl {
namespace {

// Frames the device plays per turn of its thread, about 12 ms: a shot is heard soon after it is
// fired, and closing the device, which waits for the thread's turn to end, is quick at exit.
constexpr int kBufferFrames = 512;
constexpr int kChannels = 256;  // voices heard at once; a voice beyond them is not heard

// 0.5 gives 64 of SDL's 128; values outside 0..1 are cut.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME)); }

// Holds the device's lock for a scope: the sound thread reads the channels meanwhile.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("audio: no sound device (", SDL_GetError(), "); playing silently");
    return;
  }
  started_ = true;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &MixerAudio::fill;
  want.userdata = this;
  // Sized before the device opens and not resized after, so the sound thread can walk the channels
  // and a channel's index stays put.
  channels_.resize(kChannels);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);  // SDL converts to what the device takes
  if (device_ == 0) {
    log::warn("audio: cannot open the sound device (", SDL_GetError(), "); playing silently");
    return;
  }
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);
  log::info("audio: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " device open");
}

// The join has to come before the quit and before the members go, as the sound thread may read
// channels_ and sounds_ until the close is done.
MixerAudio::~MixerAudio() {
  closeInBackground();
  if (closing_.joinable()) closing_.join();
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// open_ goes false first, so play and playing refuse every voice from here on, while the wait for
// the device runs on its own thread. A second call does nothing.
void MixerAudio::closeInBackground() {
  if (!open_) return;
  open_ = false;
  closing_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
}

// SDL calls this with the device's lock held, so mix runs without taking it again. The buffer is
// filled with silence first because mix adds to what is there.
void MixerAudio::fill(void* self, Uint8* stream, int bytes) {
  std::memset(stream, static_cast<MixerAudio*>(self)->spec_.silence, static_cast<size_t>(bytes));
  static_cast<MixerAudio*>(self)->mix(stream, bytes);
}

void MixerAudio::mixInto(uint8_t* stream, int bytes) {
  const DeviceLock lock(open_ ? device_ : 0);
  mix(stream, bytes);
}

// With a 2048-byte stream, a 3000-byte sound gives 2048 bytes in one turn and 952 in the next;
// then a plain one frees its channel and a looping one fills the remaining 1096 from its start.
// sound turns empty clips away, as a looping one would never end the inner loop.
void MixerAudio::mix(uint8_t* stream, int bytes) {
  for (Channel& c : channels_) {
    int done = 0;
    while (c.sound && !c.paused && done < bytes) {
      const auto& from = c.sound->bytes;
      const int n = static_cast<int>(std::min(static_cast<size_t>(bytes - done), from.size() - c.at));
      SDL_MixAudioFormat(stream + done, from.data() + c.at, spec_.format, static_cast<Uint32>(n), c.volume);
      done += n;
      c.at += static_cast<size_t>(n);
      if (c.at < from.size()) continue;
      c.at = 0;
      if (!c.loop) c = Channel{};
    }
  }
}

const MixerAudio::Sound* MixerAudio::sound(const AudioClip& clip) {
  if (clip.path.empty()) return nullptr;
  // Failures are kept as null too, so a bad file is read and logged once.
  if (auto it = sounds_.find(clip.path); it != sounds_.end()) return it->second.get();
  std::unique_ptr<Sound> loaded;
  SDL_AudioSpec file{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(clip.path.c_str(), &file, &data, &length)) {
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, file.format, file.channels, file.freq, spec_.format, spec_.channels, spec_.freq) >= 0) {
      loaded = std::make_unique<Sound>();
      // SDL converts in place and may need more room than the input: 22050 Hz mono to 44100 Hz
      // stereo is about four times the bytes. len_mult gives the room, len_cvt the final size.
      loaded->bytes.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
      std::memcpy(loaded->bytes.data(), data, length);
      cvt.buf = loaded->bytes.data();
      cvt.len = static_cast<int>(length);
      if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) loaded.reset();
      else loaded->bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length);
    }
    SDL_FreeWAV(data);
  }
  if (loaded && loaded->bytes.empty()) loaded.reset();
  if (!loaded) log::warn("audio: cannot load '", clip.path, "': ", SDL_GetError(), "; it stays silent");
  return sounds_.emplace(clip.path, std::move(loaded)).first->second.get();
}

// Call with the device lock held: the pointer leads into channels_, where the sound thread resets
// a channel when its sound ends.
MixerAudio::Channel* MixerAudio::playing(VoiceId voice) {
  if (!open_ || voice == 0) return nullptr;
  for (Channel& c : channels_)
    if (c.voice == voice && c.sound) return &c;
  return nullptr;  // ended (or taken by a later voice)
}

const MixerAudio::Channel* MixerAudio::playing(VoiceId voice) const { return const_cast<MixerAudio*>(this)->playing(voice); }

void MixerAudio::play(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
  if (!open_) return;
  // Fetched before the lock is taken, so reading a file does not hold up the sound thread.
  const Sound* s = sound(clip);
  if (!s) return;
  const DeviceLock lock(device_);
  const auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.sound; });
  if (free == channels_.end()) {
    log::debug("audio: every channel is busy; '", clip.name, "' is not heard");
    return;
  }
  *free = Channel{s, 0, mixVolume(volume), loop, false, voice};
}

int MixerAudio::channelOf(VoiceId voice) const {
  const DeviceLock lock(open_ ? device_ : 0);
  const Channel* c = playing(voice);
  return c ? static_cast<int>(c - channels_.data()) : -1;
}

int MixerAudio::channelVolume(int channel) const {
  const DeviceLock lock(open_ ? device_ : 0);
  return channel >= 0 && channel < static_cast<int>(channels_.size()) ? channels_[static_cast<size_t>(channel)].volume : 0;
}

bool MixerAudio::channelPaused(int channel) const {
  const DeviceLock lock(open_ ? device_ : 0);
  return channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[static_cast<size_t>(channel)].paused;
}

// Clearing the channel frees it for another voice; the converted sound stays in sounds_ for the
// next play.
void MixerAudio::stop(VoiceId voice) {
  const DeviceLock lock(open_ ? device_ : 0);
  if (Channel* c = playing(voice)) *c = Channel{};
}

void MixerAudio::pause(VoiceId voice) {
  const DeviceLock lock(open_ ? device_ : 0);
  if (Channel* c = playing(voice)) c->paused = true;
}

void MixerAudio::resume(VoiceId voice) {
  const DeviceLock lock(open_ ? device_ : 0);
  if (Channel* c = playing(voice)) c->paused = false;
}

void MixerAudio::setVolume(VoiceId voice, float volume) {
  const DeviceLock lock(open_ ? device_ : 0);
  if (Channel* c = playing(voice)) c->volume = mixVolume(volume);
}

}  // namespace vx::sdl
