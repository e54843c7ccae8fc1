#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/sdl/MixerAudio.h"
#include "tests/engine/store/TestSupport.h"

namespace {

// A mono 16-bit wave file of `seconds` of a quiet square wave.
void writeWave(const std::filesystem::path& file, double seconds) {
  const uint32_t rate = 22050, frames = static_cast<uint32_t>(rate * seconds), bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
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
  EXPECT_EQ(Mix_Volume(a, -1), MIX_MAX_VOLUME / 2);
  mixer.setVolume(1, 0);
  EXPECT_EQ(Mix_Volume(a, -1), 0);

  mixer.pause(1);
  EXPECT_TRUE(Mix_Paused(a));
  mixer.resume(1);
  EXPECT_FALSE(Mix_Paused(a));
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
