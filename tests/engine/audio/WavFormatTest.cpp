/*
 * Builds small wave files in memory and checks the duration readWavFormat works out, the error it
 * gives for malformed input, and the clips Audio::addFolder makes from a folder. A WavShape
 * describes a file and makeWav turns it into bytes; bad files come from odd shapes or from cutting
 * and altering a good one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFormat.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// The defaults give a valid one-second mono file (22050 frames at 22050 a second), so a case names
// only the fields it changes.
struct WavShape {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint32_t frames = 22050;
  bool listBeforeFormat = false;  // an odd-sized chunk the reader must step over
  // 64 bits wide, so that -1 stays distinct from each possible 32-bit size.
  int64_t claimedData = -1;       // data size written in the header; -1: the real one
};

// Low byte first, as RIFF requires, whatever the byte order of the host.
void put16(std::string& s, uint16_t v) { s += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
void put32(std::string& s, uint32_t v) {
  put16(s, static_cast<uint16_t>(v & 0xFFFF));
  put16(s, static_cast<uint16_t>(v >> 16));
}

std::string makeWav(const WavShape& w) {
  // Bits are rounded up to whole bytes: 16-bit stereo gives 2 * 2 = 4 bytes a frame.
  const uint16_t block = static_cast<uint16_t>(w.channels * ((w.bits + 7) / 8));
  std::string body = "WAVE";
  if (w.listBeforeFormat) {
    body += "LIST";
    // The size says 3 though 4 bytes follow, since RIFF leaves the pad byte out of the count. A
    // reader that skips only 3 would look for the next chunk one byte early.
    put32(body, 3);
    body += std::string("abc") + '\0';  // pad byte
  }
  body += "fmt ";
  put32(body, 16);
  put16(body, w.tag);
  put16(body, w.channels);
  put32(body, w.rate);
  put32(body, w.rate * block);
  put16(body, block);
  put16(body, w.bits);
  const uint32_t bytes = w.frames * block;
  body += "data";
  // Changes only the number in the header; the samples written stay the same.
  put32(body, w.claimedData < 0 ? bytes : static_cast<uint32_t>(w.claimedData));
  body += std::string(bytes, '\0');
  std::string file = "RIFF";
  // Counts what follows this field, "WAVE" included, but not the 8 bytes before that.
  put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

std::optional<vx::WavFormat> read(const std::string& bytes, std::string& error) {
  std::istringstream in(bytes);
  return vx::readWavFormat(in, error);
}

TEST(WavFormat, DurationComesFromTheHeader) {
  struct Case {
    WavShape shape;
    double seconds;
  } cases[] = {
      {{}, 1.0},
      {{.channels = 2, .rate = 44100, .frames = 11025}, 0.25},
      {{.bits = 8, .frames = 11025, .listBeforeFormat = true}, 0.5},
      {{.tag = 3, .bits = 32, .frames = 2205}, 0.1},
      {{.frames = 22050, .claimedData = 0xFFFFFFFF}, 1.0},  // streamed: the file's end decides
  };
  for (const auto& c : cases) {
    std::string error;
    const auto f = read(makeWav(c.shape), error);
    ASSERT_TRUE(f) << error;
    EXPECT_NEAR(f->duration(), c.seconds, 1e-9);
  }
}

TEST(WavFormat, RejectsWhatIsNotAPcmWave) {
  std::string good = makeWav({});
  std::string riffx = good;
  riffx[3] = 'X';
  // 12 bytes of RIFF header plus a 24-byte format chunk, so the cut falls just before "data".
  std::string noData = good.substr(0, 36);
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"RIFF", "too short"},
      {riffx, "not a RIFF/WAVE"},
      {makeWav({.tag = 2}), "not PCM"},
      {makeWav({.channels = 0}), "zero channels"},
      {noData, "no data chunk"},
      {good.substr(0, 12) + "data" + std::string(4, '\0'), "no format chunk"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(read(c.bytes, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(AudioFolder, RegistersWaveFilesByNameAndSkipsBadOnes) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "vx_audio_folder";
  // Leftovers of an interrupted run would change the counts below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before
  // addFolder reads them.
  std::ofstream(dir / "shoot.wav", std::ios::binary) << makeWav({.frames = 11025});
  std::ofstream(dir / "Theme.WAV", std::ios::binary) << makeWav({.frames = 44100});
  std::ofstream(dir / "broken.wav", std::ios::binary) << "nope";
  std::ofstream(dir / "notes.txt") << "not a sound";

  vx::World world;
  auto& audio = world.service<vx::Audio>();
  vx::log::setQuiet(true);
  // The broken wave and the text file are passed over without ending the scan; an upper-case
  // extension counts.
  EXPECT_EQ(audio.addFolder(dir), 2);
  EXPECT_EQ(audio.addFolder(dir / "missing"), 0);
  vx::log::setQuiet(false);
  EXPECT_EQ(audio.clipNames(), (std::vector<std::string>{"Theme", "shoot"}));
  ASSERT_NE(audio.findClip("shoot"), nullptr);
  EXPECT_NEAR(audio.findClip("shoot")->duration, 0.5, 1e-9);
  EXPECT_EQ(audio.findClip("shoot")->path, (dir / "shoot.wav").string());
  std::filesystem::remove_all(dir);
}

}  // namespace
