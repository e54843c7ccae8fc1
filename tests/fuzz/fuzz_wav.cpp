// Any bytes as a sound clip's WAVE header: a format comes back only when it is a usable one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/audio/WavFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const auto format = vx::readWavFormat(in, error);
  if (format) {
    if (format->channels <= 0 || format->sampleRate <= 0 || format->bytesPerFrame <= 0) std::abort();
    if (format->dataBytes > size) std::abort();
    (void)format->duration();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
