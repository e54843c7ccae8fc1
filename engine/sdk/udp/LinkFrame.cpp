/*
 * Turns link frames into bytes and back. A received datagram goes through parseFrame first, which
 * yields a kind, a token and a slice of payload; PayloadReader then takes that slice apart in the
 * order in which FrameWriter's chained calls appended the fields. The slice borrows the datagram's
 * memory, so it must be read before the receive buffer is used again.
 */
#include "engine/sdk/udp/LinkFrame.h"

#include <algorithm>

namespace vx::sdk::udp {

namespace {
constexpr uint8_t kMagic0 = 'V', kMagic1 = 'X';

uint64_t readU64(std::span<const uint8_t> b) {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
  return v;
}
}  // namespace

std::string_view faultName(Fault fault) {
  // Indexed by the enum's value, so the names must stand in the order of Fault; a new fault needs
  // its name at the same place.
  static constexpr std::string_view names[kFaultCount] = {"none", "short", "long", "bad magic", "bad version", "unknown kind",
                                                          "bad payload", "wrong service", "unknown source", "wrong token", "unexpected"};
  return names[static_cast<size_t>(fault)];
}

Fault parseFrame(std::span<const uint8_t> datagram, FrameView& out) {
  if (datagram.size() < kHeaderSize) return Fault::Short;
  if (datagram.size() > kMaxDatagram) return Fault::Long;
  if (datagram[0] != kMagic0 || datagram[1] != kMagic1) return Fault::BadMagic;
  if (datagram[2] != kVersion) return Fault::BadVersion;
  const uint8_t kind = datagram[3];
  if (kind < static_cast<uint8_t>(FrameKind::Probe) || kind > static_cast<uint8_t>(FrameKind::Bye)) return Fault::UnknownKind;
  // out is written only from here on, once the checks above have passed.
  out.kind = static_cast<FrameKind>(kind);
  out.token = readU64(datagram.subspan(4, 8));
  out.payload = datagram.subspan(kHeaderSize);
  return Fault::None;
}

FrameWriter::FrameWriter(FrameKind kind, uint64_t token) {
  data_ = {kMagic0, kMagic1, kVersion, static_cast<uint8_t>(kind)};
  u64(token);
}

FrameWriter& FrameWriter::text(std::string_view s) {
  const size_t n = std::min<size_t>(s.size(), 255);
  data_.push_back(static_cast<uint8_t>(n));
  data_.insert(data_.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  return *this;
}

FrameWriter& FrameWriter::u64(uint64_t v) {
  for (int i = 0; i < 8; ++i) data_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return *this;
}

FrameWriter& FrameWriter::bytes(std::span<const uint8_t> b) {
  data_.insert(data_.end(), b.begin(), b.end());
  return *this;
}

std::optional<std::string> PayloadReader::text() {
  // A length byte of 5 needs 6 bytes left; with fewer, rest_ is emptied so that the next read
  // fails too.
  if (rest_.empty() || rest_.size() < 1u + rest_[0]) {
    rest_ = {};
    return std::nullopt;
  }
  const size_t n = rest_[0];
  std::string s(reinterpret_cast<const char*>(rest_.data() + 1), n);
  rest_ = rest_.subspan(1 + n);
  return s;
}

std::optional<uint64_t> PayloadReader::u64() {
  if (rest_.size() < 8) {
    rest_ = {};
    return std::nullopt;
  }
  const uint64_t v = readU64(rest_);
  rest_ = rest_.subspan(8);
  return v;
}

}  // namespace vx::sdk::udp
