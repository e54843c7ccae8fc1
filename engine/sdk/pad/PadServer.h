#pragma once
// The small web server a phone's browser reaches to become a controller: it serves the pad
// page's files and takes WebSocket connections at /ws. HTTP and WebSocket are Boost.Beast's;
// nothing here parses either.
//
// Everything runs on the caller's thread: poll() does the work that is ready (bounded in
// time, so a flood cannot stretch a frame) and makes every callback from there.
//
// It listens on loopback and on the machine's local-network addresses (private ranges), never
// on a public one. stop() only stops listening: WebSocket connections already open stay.
//
// What it refuses, counted and summed up in the log at most once every few seconds:
// connections past the limit, requests for anything but the page's files (404), WebSocket
// requests the `admit` callback turns down (403), text messages, messages longer than the
// limit or sent in fragments, and messages past a connection's rate.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/LogSummary.h"

namespace vx::sdk {

struct PadServerSettings {
  uint16_t port = 38458;     // 0: any free port (the same one on every address)
  bool loopbackOnly = false;  // only 127.0.0.1 (tests)
  std::filesystem::path pageFolder;  // the page's files; only these are ever served
  size_t maxConnections = 16;        // HTTP and WebSocket together
  size_t maxMessageBytes = 16;
  double messagesPerSecond = 120;  // per connection; a burst of as many is allowed
  double idleSeconds = 5;          // a WebSocket silent this long (keep-alive pings unanswered) is closed
  double requestSeconds = 10;      // an HTTP request must arrive within this
  double pollBudgetSeconds = 0.004;
  double logInterval = 5;
};

class PadServer {
 public:
  using SessionId = uint64_t;
  enum class Refusal : size_t { TooManyConnections, NotFound, BadCode, Text, TooLong, Fragmented, Flood, Count };
  static const char* refusalName(Refusal r);

  struct Callbacks {
    // The target of a WebSocket request ("/ws?code=..."): true lets it connect.
    std::function<bool(const std::string& target)> admit;
    // A WebSocket is open: its id, the request target and the peer's address ("192.168.1.5").
    std::function<void(SessionId, const std::string& target, const std::string& peer)> opened;
    std::function<void(SessionId, std::span<const uint8_t>)> message;  // one binary message
    std::function<void(SessionId)> closed;                            // once per opened session
  };

  PadServer(PadServerSettings settings, Callbacks callbacks);
  ~PadServer();
  PadServer(const PadServer&) = delete;
  PadServer& operator=(const PadServer&) = delete;

  // Binds every address; "" when at least loopback listens, else the reason. Reads the page's
  // files at every start, so a changed page is served from the next start on.
  std::string start();
  void stop();
  bool listening() const;
  uint16_t port() const;
  // The addresses it listens on, local-network ones first, loopback last ("10.0.0.4").
  const std::vector<std::string>& addresses() const { return addresses_; }

  // Queued; dropped when the session is gone or too far behind.
  void send(SessionId id, std::span<const uint8_t> bytes, bool text = false);
  void close(SessionId id);
  size_t sessionCount() const;

  void poll();
  uint64_t refused(Refusal r) const { return refusals_.total(static_cast<size_t>(r)); }

  struct Impl;

 private:
  void refuse(Refusal r) { refusals_.count(static_cast<size_t>(r)); }

  PadServerSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::vector<std::string> addresses_;
  log::Summary refusals_;
};

// The addresses a pad server may listen on: loopback, and unless `loopbackOnly` every IPv4
// interface address in a private or link-local range. Local-network ones first.
std::vector<std::string> padListenAddresses(bool loopbackOnly);
// Whether an IPv4 address (host byte order) is loopback, private or link-local.
bool isLocalNetworkAddress(uint32_t ip);

}  // namespace vx::sdk
