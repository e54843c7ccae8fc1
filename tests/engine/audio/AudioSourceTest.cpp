#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using vx::AudioClip;
using vx::VoiceId;

// Writes down what the model asks of the device.
struct RecordingDevice : vx::AudioBackend {
  // Volume changes are kept out of this list, so tests can compare starts, stops and pauses
  // exactly.
  std::vector<std::string> calls;
  std::vector<float> volumes;  // last volume sent, by voice id
  void play(VoiceId v, const AudioClip& clip, float volume, bool loop) override {
    calls.push_back("play " + std::to_string(v) + " " + clip.name + (loop ? " loop" : ""));
    // Storing the starting volume here means volumes[v] can be read right after a play, with no
    // later volume change.
    setVolume(v, volume);
  }
  void stop(VoiceId v) override { calls.push_back("stop " + std::to_string(v)); }
  void pause(VoiceId v) override { calls.push_back("pause " + std::to_string(v)); }
  void resume(VoiceId v) override { calls.push_back("resume " + std::to_string(v)); }
  void setVolume(VoiceId v, float volume) override {
    // Ids index the vector directly. With 1 as the first voice, slot 0 is just filler.
    if (volumes.size() <= v) volumes.resize(v + 1);
    volumes[v] = volume;
  }
};

struct AudioSourceTest : ::testing::Test {
  vx::World world;
  // Refers to a service held by world, so world must be declared, and thus built, first.
  vx::Audio& audio = world.service<vx::Audio>();
  // Not owned: the audio service holds the recorder, so this is valid only while that backend
  // stays installed.
  RecordingDevice* device = nullptr;
  vx::AudioSource* source = nullptr;

  AudioSourceTest() {
    auto d = std::make_unique<RecordingDevice>();
    // Taken before the move, which leaves d null.
    device = d.get();
    audio.setBackend(std::move(d));
    audio.addClip({"theme", 2.0, ""});
    audio.addClip({"shot", 0.5, ""});  // 15 frames
    source = world.create("speaker")->add<vx::AudioSource>();
  }
};

TEST_F(AudioSourceTest, ClipEndsAfterItsDuration) {
  source->setClip("shot");
  source->play();
  world.stepFrames(14);
  EXPECT_TRUE(source->isPlaying());
  // After 14 frames the position is 0.467 s, short of the clip's 0.5 s. The 15th frame reaches the
  // end, and the time falls back to 0.
  EXPECT_NEAR(source->time(), 14 / 30.0, 1e-6);
  world.stepFrames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(device->calls, (std::vector<std::string>{"play 1 shot"}));  // it runs out by itself
}

TEST_F(AudioSourceTest, SoundPlaysOnWhileGameTimeIsFrozen) {
  world.setTimeScale(0);
  source->playOneShot("shot");
  // With a time scale of 0 the shot still ends after its 15 frames, so audio runs on unscaled
  // time.
  world.stepFrames(15);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClockStartsAfterTheFrameAPlayWasAskedIn) {
  struct PlaysOnStart : vx::Behaviour {
    void onStart() override { get<vx::AudioSource>()->play(); }
  };
  source->setClip("shot");
  source->object().add<PlaysOnStart>();
  // The frame in which onStart asked for the sound does not count towards it. After 1 + 14 steps
  // only 14 of the 15 frames are used, and one more ends the clip.
  world.stepFrames(1);  // started during this frame
  world.stepFrames(14);
  EXPECT_TRUE(source->isPlaying());
  world.stepFrames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
  source->setClip("theme");
  source->setLoop(true);
  source->play();
  world.stepFrames(150);  // 5 s of a 2 s clip
  EXPECT_TRUE(source->isPlaying());
  // 5 s into a 2 s loop is two full rounds plus 1 s. The device loops by itself, so wrapping sends
  // no second play.
  EXPECT_NEAR(source->time(), 1.0, 1e-6);
  EXPECT_EQ(device->calls, (std::vector<std::string>{"play 1 theme loop"}));
}

TEST_F(AudioSourceTest, OneShotOnTopLeavesTheMainClipPlaying) {
  source->setClip("theme");
  source->play();
  world.stepFrames(3);
  source->playOneShot("shot", 0.5f);
  world.stepFrames(20);  // the shot is over
  EXPECT_TRUE(source->isPlaying());
  // The main clip's clock counts all 3 + 20 frames; the one-shot neither restarts nor delays it.
  EXPECT_NEAR(source->time(), 23 / 30.0, 1e-6);
  EXPECT_EQ(device->calls, (std::vector<std::string>{"play 1 theme", "play 2 shot"}));
  EXPECT_FLOAT_EQ(device->volumes[2], 0.5f);

  // A one-shot alone also counts as playing, until it ends.
  source->stop();
  source->playOneShot("shot");
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipOnly) {
  source->setClip("theme");
  source->play();
  source->playOneShot("shot");
  world.stepFrames(6);
  source->play();
  EXPECT_EQ(source->time(), 0);
  // The restart stops voice 1 and takes the new id 3. Voice 2, 6 frames into its 15, gets no stop.
  EXPECT_EQ(device->calls, (std::vector<std::string>{"play 1 theme", "play 2 shot", "stop 1", "play 3 theme"}));
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
  source->setClip("theme");
  source->play();
  world.stepFrames(15);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  world.stepFrames(30);
  // Only the 15 frames before the pause count; the 30 paused ones add nothing.
  EXPECT_NEAR(source->time(), 0.5, 1e-6);
  source->resume();
  EXPECT_TRUE(source->isPlaying());
  world.stepFrames(15);
  EXPECT_NEAR(source->time(), 1.0, 1e-6);
  // Resuming continues voice 1, where a fresh play would have taken a new id and started over.
  EXPECT_EQ(device->calls, (std::vector<std::string>{"play 1 theme", "pause 1", "resume 1"}));
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  source->setClip("theme");
  source->play();
  source->playOneShot("shot");
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(device->calls, (std::vector<std::string>{"play 1 theme", "play 2 shot", "stop 1", "stop 2"}));
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndPlaysNothing) {
  std::vector<std::string> warnings;
  vx::log::setSink([&](vx::log::Level level, std::string_view line) {
    if (level == vx::log::Level::Warn) warnings.emplace_back(line);
  });
  vx::log::setQuiet(true);
  source->setClip("boom");
  source->play();
  for (int shot = 0; shot < 3; ++shot) source->playOneShot("bang");  // every shot of a battle
  // The sink is shared by the process and refers to the local vector, so it is put back before the
  // function can return, including through the ASSERT below.
  vx::log::setSink({});
  vx::log::setQuiet(false);

  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(device->calls.empty());
  // Four failed plays give two warnings, one for each missing name.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("boom"), std::string::npos);
  EXPECT_NE(warnings[1].find("bang"), std::string::npos);
}

TEST_F(AudioSourceTest, VolumesMultiplyAndMuteSilencesWithoutStopping) {
  source->setClip("theme");
  source->setVolume(0.8f);
  source->play();
  source->playOneShot("shot", 0.5f);
  audio.setMasterVolume(0.5f);
  // Source 0.8 times master 0.5 gives 0.4. The one-shot adds its own 0.5, giving 0.2. The master
  // change reaches voices that are already playing.
  EXPECT_FLOAT_EQ(device->volumes[1], 0.4f);
  EXPECT_FLOAT_EQ(device->volumes[2], 0.2f);

  audio.setMuted(true);
  EXPECT_EQ(device->volumes[1], 0.0f);
  EXPECT_TRUE(source->isPlaying());
  audio.setMuted(false);
  source->setVolume(2.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(device->volumes[1], 0.5f);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverythingAndKeepsOwnPauses) {
  auto* other = world.create("other")->add<vx::AudioSource>();
  source->setClip("theme");
  other->setClip("theme");
  source->play();
  other->play();
  // Paused by its owner before the global pause, so the device hears "pause 2" first.
  other->pause();
  world.stepFrames(3);

  audio.setPaused(true);
  world.stepFrames(30);
  EXPECT_NEAR(source->time(), 0.1, 1e-6);
  audio.setPaused(false);
  world.stepFrames(3);
  EXPECT_NEAR(source->time(), 0.2, 1e-6);
  EXPECT_FALSE(other->isPlaying());  // its own pause outlasts the global one
  // Voice 2 is already paused, so the global pause and its release touch only voice 1.
  EXPECT_EQ(device->calls,
            (std::vector<std::string>{"play 1 theme", "play 2 theme", "pause 2", "pause 1", "resume 1"}));
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsItsSound) {
  source->setClip("theme");
  source->play();
  // Stops the voice at once, with no step needed.
  source->object().setActive(false);
  EXPECT_FALSE(source->isPlaying());

  vx::log::setQuiet(true);
  source->play();  // an inactive source cannot play
  vx::log::setQuiet(false);
  EXPECT_FALSE(source->isPlaying());

  source->object().setActive(true);
  source->play();
  world.destroy(&source->object());
  // Destruction takes effect at the end of a frame, so "stop 2" needs this step.
  world.stepFrames(1);
  EXPECT_EQ(device->calls, (std::vector<std::string>{"play 1 theme", "stop 1", "play 2 theme", "stop 2"}));
}

TEST_F(AudioSourceTest, PlayOnActivateStartsWithTheObject) {
  auto* object = world.create("music");
  // Inactive before the component is added, so every setting is in place when activation comes.
  object->setActive(false);
  auto* music = object->add<vx::AudioSource>();
  music->setClip("theme");
  music->setLoop(true);
  music->setPlayOnActivate(true);
  EXPECT_FALSE(music->isPlaying());
  object->setActive(true);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
