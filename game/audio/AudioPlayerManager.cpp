/*
 * Keeps one looping music player alive across scenes: the first copy registers and plays, and the
 * static calls act on that copy or do nothing without it.
 */
#include "game/audio/AudioPlayerManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

void AudioPlayerManager::onCreate() {
  if (!instance) {
    registerInstance();
    audio1 = get<vx::AudioSource>();
    world().keepAcrossScenes(&object());
  } else if (instance != this) {
    world().destroy(&object());
  }
}

// The clips are set once the object is made, so the first clip starts with the scene.
void AudioPlayerManager::onStart() {
  // A duplicate that onCreate has marked for destruction must not start a second track.
  if (instance != this) return;
  audio1 = get<vx::AudioSource>();
  if (!audio1) return;
  if (audio1->clip().empty()) {
    audio1->setClip(Clip2);
    audio1->setLoop(true);
  }
  audio1->play();
}

void AudioPlayerManager::onDestroy() {
  unregisterInstance();
}

void AudioPlayerManager::StopSound() {
  if (!instance || !instance->audio1) return;
  vx::AudioSource* source = instance->audio1;
  // Read before the clip is replaced below: Clip2 gives way to Clip1, and any other clip gives way
  // to Clip2.
  const bool wasClip2 = source->clip().name == instance->Clip2;
  source->stop();
  source->setClip(wasClip2 ? instance->Clip1 : instance->Clip2);
  source->setLoop(true);
  source->play();
}

void AudioPlayerManager::StartSound() {
  if (instance && instance->audio1) instance->audio1->play();
}
