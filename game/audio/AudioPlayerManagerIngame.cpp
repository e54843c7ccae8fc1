/*
 * Plays one looping clip per scene at the stored volume. Creating a player registers it and reads
 * the clip names; starting it moves the shared index on, sets clip and volume, then plays. The
 * static calls reach the registered player and do nothing without one, except that a clip
 * selection is remembered in the index even then.
 */
#include "game/audio/AudioPlayerManagerIngame.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/runtime/Context.h"
#include "game/progress/GameParams.h"

int AudioPlayerManagerIngame::iClip = 1;

namespace {

// The music list in index order; names missing from the data stay empty and play nothing.
std::array<std::string, 4> musicList(const vx::Assets& assets) {
  std::array<std::string, 4> names;
  const auto table = assets.json("music/music");
  if (!table || !table->contains("clips") || !(*table)["clips"].is_array()) {
    vx::log::warn("music: no clip list in music/music.json");
    return names;
  }
  for (const auto& clip : (*table)["clips"]) {
    // An entry without an index gets -1 and is skipped, as is one past 3; of two entries with the
    // same index the later one stays.
    const int index = clip.value("index", -1);
    if (index >= 0 && index < 4) names[static_cast<size_t>(index)] = clip.value("name", "");
  }
  return names;
}

}  // namespace

void AudioPlayerManagerIngame::onCreate() {
  registerInstance();
  audio1 = get<vx::AudioSource>();
  audioClips = musicList(context().assets());
}

void AudioPlayerManagerIngame::onStart() {
  DoClipSelect();
  SetVolume();
  // The template's source starts by itself once it has its clip.
  if (audio1) audio1->play();
}

void AudioPlayerManagerIngame::onDestroy() {
  unregisterInstance();
}

// Leaves the source stopped with its new clip, so onStart can set the volume before any sound is
// heard.
void AudioPlayerManagerIngame::DoClipSelect() {
  if (!audio1) return;
  audio1->stop();
  // From the initial 1, players in turn get 2, 3, 0, 1; the modulo keeps the index valid for
  // audioClips.
  iClip = (iClip + 1) % 4;
  audio1->setClip(audioClips[static_cast<size_t>(iClip)]);
  audio1->setLoop(true);
}

float AudioPlayerManagerIngame::MusicVolume(const vx::Store& store) {
  if (game::GameParams::GetMute(store)) return 0;
  // Two settings of 100 give full volume 1.0; music 80 with overall 50 gives 4000 / 10000 = 0.4.
  return static_cast<float>(game::GameParams::GetVolumeMusic(store)) *
         static_cast<float>(game::GameParams::GetVolumeOverall(store)) / 10000.0f;
}

void AudioPlayerManagerIngame::SetVolume() {
  if (instance && instance->audio1) instance->audio1->setVolume(MusicVolume(instance->context().store()));
}

void AudioPlayerManagerIngame::Stop() {
  if (instance && instance->audio1) instance->audio1->stop();
}

void AudioPlayerManagerIngame::Pause() {
  if (instance && instance->audio1) instance->audio1->pause();
}

void AudioPlayerManagerIngame::UnPause() {
  if (instance && instance->audio1) instance->audio1->resume();
}

bool AudioPlayerManagerIngame::isPlaying() { return instance && instance->audio1 && instance->audio1->isPlaying(); }

// Changes the clip without starting it, so the caller has to play it. The next scene's player
// still moves on from here: after selecting 1, it starts with 2.
void AudioPlayerManagerIngame::SelectSoundIndex(int index) {
  if (index < 0 || index >= 4) {
    vx::log::warn("music: no clip ", index);
    return;
  }
  iClip = index;
  if (instance && instance->audio1) instance->audio1->setClip(instance->audioClips[static_cast<size_t>(index)]);
}
