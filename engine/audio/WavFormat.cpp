/*
 * Reads a RIFF/WAVE header by hopping from chunk to chunk, without touching the samples
 * themselves. readWavFile opens the file and hands the stream to readWavFormat, which measures it,
 * checks the 12-byte RIFF header and walks on until it has both a format and a data chunk, in
 * either order. Multi-byte fields are put together byte by byte, so the host's byte order does not
 * matter. Every refusal goes through fail, which sets the reason and returns nullopt.
 */
#include "engine/audio/WavFormat.h"

#include <array>
#include <fstream>
#include <istream>

namespace vx {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Bytes are widened before the shift: 0x80 or more shifted by 24 as a plain int would reach the
// sign bit. 44 AC 00 00 gives 0xAC44, which is 44100.
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool readBytes(std::istream& in, unsigned char* into, size_t n) {
  in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

bool sameId(const unsigned char* id, const char* text) {
  for (int i = 0; i < 4; ++i)
    if (id[i] != static_cast<unsigned char>(text[i])) return false;
  return true;
}

std::optional<WavFormat> fail(std::string& error, const char* why) {
  error = why;
  return std::nullopt;
}

}  // namespace

std::optional<WavFormat> readWavFormat(std::istream& in, std::string& error) {
  const std::streamoff start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(start);
  if (start < 0 || end < start) return fail(error, "not a seekable stream");

  std::array<unsigned char, 12> riff{};
  if (!readBytes(in, riff.data(), riff.size())) return fail(error, "too short for a wave file");
  if (!sameId(riff.data(), "RIFF") || !sameId(riff.data() + 8, "WAVE")) return fail(error, "not a RIFF/WAVE file");

  std::optional<WavFormat> format;
  std::optional<uint64_t> dataBytes;
  // Offsets count from where the stream stood at the call, so wave data embedded further into a
  // stream is read correctly too.
  std::streamoff at = start + 12;
  // Walk the chunks; writers put others (lists, cues) anywhere, sizes are padded to even.
  while (!(format && dataBytes) && at + 8 <= end) {
    std::array<unsigned char, 8> header{};
    in.seekg(at);
    if (!readBytes(in, header.data(), header.size())) break;
    // Held in 64 bits so that rounding 0xFFFFFFFF up to even below cannot wrap to 0.
    const uint64_t size = le32(header.data() + 4);
    const std::streamoff body = at + 8;
    if (sameId(header.data(), "fmt ")) {
      std::array<unsigned char, 40> fmt{};
      if (size < 16) return fail(error, "format chunk too short");
      const size_t take = size < fmt.size() ? static_cast<size_t>(size) : fmt.size();
      if (!readBytes(in, fmt.data(), take)) return fail(error, "format chunk cut short");
      uint16_t tag = le16(fmt.data());
      // The sub-format's tag takes bytes 24 and 25, so at least 26 must have been read; a shorter
      // chunk yields 0 and is refused on the next line.
      if (tag == kFormatExtensible) tag = take >= 26 ? le16(fmt.data() + 24) : 0;  // the sub-format's tag
      if (tag != kFormatPcm && tag != kFormatFloat) return fail(error, "not PCM samples");
      WavFormat f;
      f.channels = le16(fmt.data() + 2);
      // A rate above the int range turns negative here and is refused by the check below.
      f.sampleRate = static_cast<int>(le32(fmt.data() + 4));
      f.bytesPerFrame = le16(fmt.data() + 12);
      f.bitsPerSample = le16(fmt.data() + 14);
      if (f.channels <= 0 || f.sampleRate <= 0 || f.bitsPerSample <= 0)
        return fail(error, "zero channels, rate or sample size");
      // Sample sizes round up to whole bytes: 24-bit stereo must have 2 * ((24 + 7) / 8) = 6 bytes
      // per frame.
      if (f.bytesPerFrame != f.channels * ((f.bitsPerSample + 7) / 8)) return fail(error, "inconsistent frame size");
      format = f;
    } else if (sameId(header.data(), "data")) {
      // Not negative, because the loop condition guarantees that the 8 header bytes end at or
      // before `end`.
      const uint64_t present = static_cast<uint64_t>(end - body);
      dataBytes = size < present ? size : present;  // streamed files may claim more than they hold
    }
    at = body + static_cast<std::streamoff>(size + (size & 1));
  }
  if (!format) return fail(error, "no format chunk");
  if (!dataBytes) return fail(error, "no data chunk");
  format->dataBytes = *dataBytes;
  return format;
}

std::optional<WavFormat> readWavFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(error, "cannot open the file");
  return readWavFormat(in, error);
}

}  // namespace vx
