#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/MixerAudio.h"
#include "tests/engine/store/TestSupport.h"

namespace {

// A 16-bit PCM wave file of `channels` interleaved at `rate` frames a second.
void writeWave(const std::filesystem::path& file, uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples) {
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * 2 * channels);
  u16(static_cast<uint16_t>(2 * channels));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// A mono wave file of `seconds` of a quiet square wave.
void writeWave(const std::filesystem::path& file, double seconds) {
  std::vector<int16_t> samples(static_cast<size_t>(22050 * seconds));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 2000 : -2000;
  writeWave(file, 22050, 1, samples);
}

// A stereo wave file at 44100 Hz (the device's own format, so nothing is resampled) of
// `frames` frames all at `level`.
void writeLevel(const std::filesystem::path& file, uint32_t frames, int16_t level) {
  writeWave(file, 44100, 2, std::vector<int16_t>(frames * 2, level));
}

struct MixerAudioTest : ::testing::Test {
  vx::test::TempDir dir;
  vx::AudioClip clip{"beep", 2.0, (dir / "beep.wav").string()};
  MixerAudioTest() { writeWave(clip.path, 2.0); }
};

TEST_F(MixerAudioTest, VoicesPlayPauseResumeAndStopOnTheirOwnChannels) {
  vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  vx::sdl::MixerAudio mixer;
  ASSERT_TRUE(mixer.ok());
  mixer.play(1, clip, 0.5f, false);
  mixer.play(2, clip, 1.0f, true);
  const int a = mixer.channelOf(1), b = mixer.channelOf(2);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(mixer.channelVolume(a), SDL_MIX_MAXVOLUME / 2);
  mixer.setVolume(1, 0);
  EXPECT_EQ(mixer.channelVolume(a), 0);

  mixer.pause(1);
  EXPECT_TRUE(mixer.channelPaused(a));
  mixer.resume(1);
  EXPECT_FALSE(mixer.channelPaused(a));
  mixer.stop(1);
  EXPECT_EQ(mixer.channelOf(1), -1);
  EXPECT_EQ(mixer.channelOf(2), b);  // the other voice plays on
}

TEST_F(MixerAudioTest, ManyVoicesAtOnceGetMoreChannels) {
  vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  vx::sdl::MixerAudio mixer;
  ASSERT_TRUE(mixer.ok());
  for (vx::VoiceId v = 1; v <= 40; ++v) mixer.play(v, clip, 1, false);
  EXPECT_GE(mixer.channelOf(40), 32);
}

TEST_F(MixerAudioTest, AFileThatWillNotLoadStaysSilent) {
  vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  vx::sdl::MixerAudio mixer;
  mixer.play(1, {"none", 1.0, (dir / "none.wav").string()}, 1, false);
  EXPECT_EQ(mixer.channelOf(1), -1);
  mixer.stop(1);  // nothing to stop; nothing breaks
}

// What is heard: each voice at its volume, added up and held within 16 bits; a held voice adds
// nothing. The voices loop, so what the device's own thread has played meanwhile changes nothing.
TEST_F(MixerAudioTest, VoicesAreAddedUpAtTheirVolumesAndHeldWithinRange) {
  vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  vx::sdl::MixerAudio mixer;
  ASSERT_TRUE(mixer.ok());
  ASSERT_EQ(mixer.deviceFormat().format, AUDIO_S16SYS);
  struct Voice {
    int16_t level;
    float volume;
    bool held;
  };
  struct Case {
    std::vector<Voice> voices;
    int16_t heard;
  };
  const Case cases[] = {
      {{{1000, 1, false}}, 1000},
      {{{1000, 0.5f, false}}, 500},
      {{{1000, 1, false}, {2000, 1, false}}, 3000},
      {{{30000, 1, false}, {30000, 1, false}}, 32767},
      {{{-30000, 1, false}, {-30000, 1, false}}, -32768},
      {{{1000, 1, false}, {5000, 1, true}}, 1000},
      {{{5000, 0, false}}, 0},
  };
  vx::VoiceId next = 1;
  for (const Case& c : cases) {
    std::vector<vx::VoiceId> voices;
    for (const Voice& v : c.voices) {
      const vx::AudioClip level{"level", 1.0, (dir / ("level" + std::to_string(v.level) + ".wav")).string()};
      writeLevel(level.path, 4096, v.level);
      mixer.play(next, level, v.volume, true);
      if (v.held) mixer.pause(next);
      voices.push_back(next++);
    }
    std::vector<int16_t> out(1024 * 2, 0);
    mixer.mixInto(reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size() * 2));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](int16_t s) { return s == c.heard; }))
        << "first sample " << out[0] << ", want " << c.heard;
    for (vx::VoiceId v : voices) mixer.stop(v);
  }
}

// A sound played to its end frees its channel; a looping one goes round and keeps it.
TEST_F(MixerAudioTest, ASoundThatEndsFreesItsChannelAndALoopGoesOn) {
  vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  vx::sdl::MixerAudio mixer;
  ASSERT_TRUE(mixer.ok());
  const vx::AudioClip blip{"blip", 0.01, (dir / "blip.wav").string()};
  writeLevel(blip.path, 100, 700);
  mixer.play(1, blip, 1, false);
  mixer.play(2, blip, 1, true);
  std::vector<int16_t> out(512 * 2, 0);
  mixer.mixInto(reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size() * 2));
  EXPECT_EQ(mixer.channelOf(1), -1);
  EXPECT_GE(mixer.channelOf(2), 0);
  EXPECT_EQ(out.back(), 700);  // the loop alone, at its start again
}

// The device closes while the caller goes on; from then on nothing plays, and the destructor
// waits for the close to end.
TEST_F(MixerAudioTest, ClosingInTheBackgroundSilencesEveryVoiceAtOnce) {
  vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  vx::sdl::MixerAudio mixer;
  ASSERT_TRUE(mixer.ok());
  mixer.play(1, clip, 1, true);
  ASSERT_GE(mixer.channelOf(1), 0);
  mixer.closeInBackground();
  EXPECT_FALSE(mixer.ok());
  EXPECT_EQ(mixer.channelOf(1), -1);
  mixer.play(2, clip, 1, false);
  mixer.stop(1);
  EXPECT_EQ(mixer.channelOf(2), -1);
  mixer.closeInBackground();  // once is enough; again changes nothing
}

TEST_F(MixerAudioTest, WithoutASoundDeviceEverythingIsSilentAndNothingFails) {
  vx::test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  vx::sdl::MixerAudio mixer;
  EXPECT_FALSE(mixer.ok());
  mixer.play(1, clip, 1, true);
  mixer.pause(1);
  EXPECT_EQ(mixer.channelOf(1), -1);
}

}  // namespace
