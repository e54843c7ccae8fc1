#pragma once
// The link's datagrams on the local network. Every datagram is one frame:
//
//   byte 0-1  magic 'V' 'X'
//   byte 2    version (1)
//   byte 3    kind
//   byte 4-11 token, least significant byte first
//   byte 12-  payload
//
// Kinds, with what their token and payload hold:
//   Probe      controller -> host port   token 0        service id
//   Advert     host -> controller        token 0        service id, host endpoint id, host name
//   Request    controller -> host        join nonce     service id, name, request payload bytes
//   Accept     host -> controller        session token  join nonce (8 bytes), host endpoint id, accept payload
//   Reject     host -> controller        join nonce     host endpoint id
//   Data       either way                session token  the game's bytes, unchanged
//   KeepAlive  either way                session token  nothing
//   Bye        either way                session token  nothing
// Texts inside payloads are a length byte and that many bytes. A datagram over 1 KiB is refused.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::sdk::udp {

using Bytes = std::vector<uint8_t>;

enum class FrameKind : uint8_t { Probe = 1, Advert, Request, Accept, Reject, Data, KeepAlive, Bye };

inline constexpr size_t kHeaderSize = 12;
inline constexpr size_t kMaxDatagram = 1024;
inline constexpr uint8_t kVersion = 1;

// Why a datagram was not taken; the order is the order of the checks.
enum class Fault { None, Short, Long, BadMagic, BadVersion, UnknownKind, BadPayload, WrongService, UnknownSource, WrongToken, Unexpected };
inline constexpr size_t kFaultCount = static_cast<size_t>(Fault::Unexpected) + 1;
std::string_view faultName(Fault fault);

struct FrameView {
  FrameKind kind = FrameKind::Probe;
  uint64_t token = 0;
  std::span<const uint8_t> payload;
};

// Checks the header and the size; the payload is only sliced.
Fault parseFrame(std::span<const uint8_t> datagram, FrameView& out);

// Writes one frame. Texts longer than 255 bytes are cut (names are sanitised before).
class FrameWriter {
 public:
  FrameWriter(FrameKind kind, uint64_t token);
  FrameWriter& text(std::string_view s);
  FrameWriter& u64(uint64_t v);
  FrameWriter& bytes(std::span<const uint8_t> b);
  const Bytes& data() const { return data_; }

 private:
  Bytes data_;
};

// Reads a payload front to back; any read past the end fails and stays failed.
class PayloadReader {
 public:
  explicit PayloadReader(std::span<const uint8_t> payload) : rest_(payload) {}
  std::optional<std::string> text();
  std::optional<uint64_t> u64();
  std::span<const uint8_t> rest() const { return rest_; }

 private:
  std::span<const uint8_t> rest_;
};

}  // namespace vx::sdk::udp
