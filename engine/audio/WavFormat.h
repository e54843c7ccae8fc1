#pragma once
// Reads the header of a RIFF/WAVE file of linear PCM (integer or float samples): enough to
// know a clip's length without decoding it.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace vx {

struct WavFormat {
  int channels = 0;
  int sampleRate = 0;       // frames per second
  int bitsPerSample = 0;
  int bytesPerFrame = 0;    // all channels of one sample instant
  uint64_t dataBytes = 0;   // sample bytes present (a size beyond the file's end is cut to it)

  double duration() const {  // seconds
    return bytesPerFrame > 0 && sampleRate > 0
               ? static_cast<double>(dataBytes / static_cast<uint64_t>(bytesPerFrame)) / sampleRate
               : 0;
  }
};

// The format of the WAVE data in `in` (read from its current position); none, with the reason
// in `error`, for anything that is not a PCM wave file.
std::optional<WavFormat> readWavFormat(std::istream& in, std::string& error);
std::optional<WavFormat> readWavFile(const std::filesystem::path& file, std::string& error);

}  // namespace vx
