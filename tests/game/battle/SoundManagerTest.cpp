/*
 * Checks the sound player's volumes and its repeating high score jingle through a fake audio
 * device that records plays. The fixture hands the device to the world's audio service, registers
 * four clips and names them on the sound player. Tests write settings to the context's store, step
 * frames, then read the static volumes or the recorded plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/battle/SoundManager.h"

namespace {

// What the sound player asked the device for, frame by frame.
struct Device : vx::AudioBackend {
  struct Play {
    std::string clip;
    float volume;
  };
  std::vector<Play> plays;
  void play(vx::VoiceId, const vx::AudioClip& clip, float volume, bool) override { plays.push_back({clip.name, volume}); }
};

struct SoundManagerTest : ::testing::Test {
  vx::Context context;
  vx::World world{context};
  Device* device = nullptr;
  SoundManager* sounds = nullptr;

  SoundManagerTest() {
    auto& audio = world.service<vx::Audio>();
    auto d = std::make_unique<Device>();
    // The raw pointer is taken before the move, which leaves d empty; the audio service then owns
    // the device, so this pointer is good only while world lives.
    device = d.get();
    audio.setBackend(std::move(d));
    for (const char* name : {"shot", "begin", "hiscore", "over"}) audio.addClip({name, 1.0, ""});
    sounds = world.create("Sound")->add<SoundManager>();
    sounds->shootSound = "shot";
    sounds->gameBeginSound = "begin";
    sounds->HighScoreSound = "hiscore";
    sounds->GameOverSound = "over";
  }
  void setVolumes(int overall, int music, int sound, bool mute) {
    auto& s = context.store();
    s.setInt("vol_overall", overall);
    s.setInt("vol_music", music);
    s.setInt("vol_sound", sound);
    s.setInt("vol_mute", mute ? 1 : 0);
  }
};

TEST_F(SoundManagerTest, VolumesComeFromTheStoredSettings) {
  struct Case {
    int overall, music, sound;
    bool mute;
    float effects, musicVolume;
  };
  // Each volume is the overall share times its own, both out of 100: overall 80 with sound 50
  // gives 0.8 * 0.5 = 0.4. Mute turns both to 0.
  const Case cases[] = {
      {80, 100, 50, false, 0.4f, 0.8f},
      {100, 60, 100, false, 1.0f, 0.6f},
      {75, 75, 75, false, 0.5625f, 0.5625f},
      {100, 100, 100, true, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    setVolumes(c.overall, c.music, c.sound, c.mute);
    SoundManager::SetVolume(context.store());
    EXPECT_FLOAT_EQ(SoundManager::m_sfSoundVolume, c.effects) << c.overall << "/" << c.sound;
    EXPECT_FLOAT_EQ(SoundManager::m_sfMusicVolume, c.musicVolume) << c.overall << "/" << c.music;
    // The raw settings stay as stored even when muted: the last case still expects 100 here.
    EXPECT_FLOAT_EQ(SoundManager::fvolume_overall, static_cast<float>(c.overall));
    EXPECT_FLOAT_EQ(SoundManager::fvolume_sound, static_cast<float>(c.sound));
  }
}

TEST_F(SoundManagerTest, LevelStartPlaysUnderTheMusicVolumeAndMutedPlaysSilent) {
  setVolumes(100, 60, 100, false);
  world.stepFrames(1);  // start: SetVolume
  sounds->PlayGameBeginSound(0.1f);
  sounds->PlayShootSound();
  ASSERT_EQ(device->plays.size(), 2u);
  EXPECT_NEAR(device->plays[0].volume, 0.51f, 1e-6);
  EXPECT_NEAR(device->plays[1].volume, 1.0f, 1e-6);

  setVolumes(100, 60, 100, true);
  SoundManager::SetVolume(context.store());
  sounds->PlayGameBeginSound(0.1f);
  sounds->PlayShootSound();
  EXPECT_EQ(device->plays[2].volume, 0);
  EXPECT_EQ(device->plays[3].volume, 0);
}

TEST_F(SoundManagerTest, HighScoreJingleRepeatsEvery64FramesAlternatingWithGameOverEvery150) {
  world.stepFrames(1);
  sounds->PlayHighScoreSound(true);
  std::vector<std::pair<int, std::string>> repeats;
  for (int frame = 1; frame <= 400; ++frame) {
    // The play made directly by PlayHighScoreSound comes before the loop, so only repeats are
    // collected.
    const size_t before = device->plays.size();
    world.stepFrames(1);
    if (device->plays.size() > before) repeats.emplace_back(frame, device->plays.back().clip);
  }
  // Blocks of 150 frames choose the clip: 64 and 128 fall in the first, 192 and 256 in the second,
  // 320 and 384 in the third.
  const std::vector<std::pair<int, std::string>> expected = {
      {64, "hiscore"}, {128, "hiscore"}, {192, "over"}, {256, "over"}, {320, "hiscore"}, {384, "hiscore"}};
  EXPECT_EQ(repeats, expected);
}

TEST_F(SoundManagerTest, RepeatWaitsForSilenceAndAnOrdinaryEffectEndsIt) {
  context.store().setInt("vol_sound", 100);
  world.service<vx::Audio>().addClip({"hiscore", 2.5, ""});  // still sounding at frame 64
  world.stepFrames(1);
  sounds->PlayHighScoreSound(true);
  world.stepFrames(64);
  // The longer clip lasts 75 frames, so the repeat due at 64 is held back; by 128 it has ended and
  // the second play is there.
  EXPECT_EQ(device->plays.size(), 1u);
  world.stepFrames(64);
  EXPECT_EQ(device->plays.size(), 2u);

  sounds->PlayShootSound();
  // The shot is the third play. It empties lastAudio and the jingle stops, so 300 more frames add
  // nothing.
  EXPECT_TRUE(sounds->lastAudio.empty());
  world.stepFrames(300);
  EXPECT_EQ(device->plays.size(), 3u);
}

}  // namespace
