/*
 * Plays one main clip and a number of one-shots as voices, mirroring each on the sound device.
 * start creates a voice, sends it to the backend and puts the source on the Audio service's clock;
 * advance then moves the positions and drops voices that have ended. There are two kinds of pause:
 * a flag on each voice, set by pause(), and the service-wide one. The device runs a voice just
 * when neither holds it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vx {
namespace {
// Frame times are floats; their sum must not miss an end that falls on a frame. A tenth of a
// millisecond is far below a frame.
constexpr double kEndSlack = 1e-4;
}

// audio_ is null if the service was never needed, and then no voice was started either.
AudioSource::~AudioSource() {
  // Normally stopped when detached; this covers a source torn down without that.
  if (audio_)
    for (const auto& v : voices_) audio_->backend().stop(v.id);
}

Audio& AudioSource::audio() {
  if (!audio_) audio_ = &world().service<Audio>();
  return *audio_;
}

// ---------------------------------------------------------------- settings

void AudioSource::setClip(AudioClip clip) {
  // Setting an equal clip again lets the playing voice go on undisturbed.
  if (clip == clip_) return;
  // One match is enough: play() removes the old main voice before it starts another.
  if (auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.main; }); it != voices_.end()) {
    stopVoice(*it);
    voices_.erase(it);
  }
  clip_ = std::move(clip);
}

void AudioSource::setClip(std::string_view name) { setClip(audio().clip(name)); }

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  sendVolumes();
}

void AudioSource::sendVolumes() {
  // The service is looked up inside the loop, so setVolume on a source without voices does not
  // touch the world.
  for (const auto& v : voices_) audio().backend().setVolume(v.id, audio().output(volume_ * v.scale));
}

// ---------------------------------------------------------------- playing

bool AudioSource::mayPlay(const AudioClip& clip) const {
  if (clip.empty()) return false;  // a missing clip was logged where it was looked up
  if (!object().activeInHierarchy() || object().isDestroyed()) {
    log::warn("audio: '", object().name(), "' is not active and cannot play '", clip.name, "'");
    return false;
  }
  return true;
}

void AudioSource::start(const AudioClip& clip, float scale, bool loop, bool main) {
  Audio& a = audio();
  Voice v{a.newVoice(), clip, scale, loop, main, world().time().frameCount};
  a.backend().play(v.id, clip, a.output(volume_ * scale), loop);
  // A sound started while the service is paused is registered and held at its beginning;
  // goOnForDevice releases it later.
  if (a.paused()) a.backend().pause(v.id);
  voices_.push_back(std::move(v));
  a.listSounding(*this);
}

void AudioSource::play() {
  if (clip_.empty()) log::debug("audio: '", object().name(), "' has no clip to play");
  if (!mayPlay(clip_)) return;
  // Old main voices go before the new one starts; one-shots stay in the list.
  std::erase_if(voices_, [this](const Voice& v) {
    if (v.main) stopVoice(v);
    return v.main;
  });
  start(clip_, 1, loop_, true);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
  if (!mayPlay(clip)) return;
  start(clip, std::max(volumeScale, 0.0f), false, false);
}

void AudioSource::playOneShot(std::string_view name, float volumeScale) { playOneShot(audio().clip(name), volumeScale); }

void AudioSource::stopVoice(const Voice& v) { audio().backend().stop(v.id); }

void AudioSource::stop() {
  for (const auto& v : voices_) stopVoice(v);
  voices_.clear();
}

void AudioSource::pause() {
  for (auto& v : voices_) {
    if (v.paused) continue;
    v.paused = true;
    // During a service-wide pause the device already holds the voice, so setting the flag is
    // enough. It keeps goOnForDevice from restarting the voice.
    if (!audio().paused()) audio().backend().pause(v.id);
  }
}

void AudioSource::resume() {
  for (auto& v : voices_) {
    if (!v.paused) continue;
    v.paused = false;
    // If the service is still paused, the cleared flag lets goOnForDevice resume the voice when
    // that pause ends.
    if (!audio().paused()) audio().backend().resume(v.id);
  }
}

void AudioSource::holdForDevice() {
  for (const auto& v : voices_)
    if (!v.paused) audio().backend().pause(v.id);
}

void AudioSource::goOnForDevice() {
  for (const auto& v : voices_)
    if (!v.paused) audio().backend().resume(v.id);
}

bool AudioSource::isPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; });
}

double AudioSource::time() const {
  for (const auto& v : voices_)
    if (v.main) return v.position;
  return 0;
}

bool AudioSource::advance(double seconds, int64_t frame) {
  std::erase_if(voices_, [seconds, frame](Voice& v) {
    // A voice started in frame 10 first moves in frame 11, as the time of frame 10 passed before
    // it began.
    if (v.paused || v.startFrame >= frame) return false;
    v.position += seconds;
    // The slack lets a clip of 1 s end at position 0.99995 instead of lasting another frame.
    if (v.position + kEndSlack < v.clip.duration) return false;
    if (!v.loop) return true;  // ended; the device lets it run out by itself
    // fmod by zero gives NaN, so a looping clip without a length stays at 0 and remains listed.
    if (v.clip.duration <= 0) {
      v.position = 0;
      return false;
    }
    // Keeps the overshoot: a 0.5 s loop that reaches 0.51 goes on from 0.01. At 0.99995 of a 1 s
    // loop fmod changes nothing, so the next line sets the position to 0; otherwise the same end
    // would count again a frame later.
    v.position = std::fmod(v.position, v.clip.duration);
    if (v.clip.duration - v.position <= kEndSlack) v.position = 0;  // a wrap that just fell short
    return false;
  });
  // Paused voices count too, so a paused source stays on the clock.
  return !voices_.empty();
}

// ---------------------------------------------------------------- object lifetime

void AudioSource::attached() {
  if (playOnActivate_) play();
}

void AudioSource::activeChanged(bool active) {
  // Stopping discards the voices, so activating again starts the main clip from its beginning, and
  // just with playOnActivate_ set.
  if (!active) stop();
  else if (playOnActivate_) play();
}

void AudioSource::detached() { stop(); }

}  // namespace vx
