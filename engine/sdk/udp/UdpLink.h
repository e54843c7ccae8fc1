#pragma once
// The nearby link on the local network: UDP, non-blocking, polled once a frame.
//
// A host binds the link port (a setting) when it starts advertising and answers discovery
// probes for its service id there. A controller sends probes from a port of its own to the
// broadcast address of every network interface and to loopback; the hosts that answer are
// found, those that stop answering are lost. Joining is a request and an accept; the accept
// carries a random token the host chose, and every later datagram of that connection carries
// it: the host drops a datagram unless its source address and token match an accepted
// endpoint. Both sides send keep-alives; a peer silent for `silenceTimeout` is disconnected.
//
// Bad datagrams (short, over 1 KiB, of an unknown kind, a wrong token, an unknown source)
// change nothing; they are counted and summed up in the log at most once every few seconds.
#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/LogSummary.h"
#include "engine/sdk/NearbyLink.h"
#include "engine/sdk/udp/LinkFrame.h"

namespace vx::sdk {

struct UdpLinkSettings {
  uint16_t port = 0;           // the host's port; controllers probe it
  std::string serviceId;       // shared by host and controllers of one game
  double keepAliveInterval = 1.0;
  double silenceTimeout = 5.0;  // a connected peer heard from for this long is gone
  double probeInterval = 1.0;
  double hostLostAfter = 3.5;   // a found host that has not answered for this long is lost
  double joinRetryInterval = 0.5;
  int joinTries = 6;
  double dropLogInterval = 5.0;  // bad datagrams are summed up in the log at most this often
  bool probeBroadcast = true;    // also probe the interfaces' broadcast addresses (not only loopback)
};

// An IPv4 address and port, host byte order.
struct UdpAddress {
  uint32_t ip = 0;
  uint16_t port = 0;
  auto operator<=>(const UdpAddress&) const = default;
  std::string text() const;  // "127.0.0.1:4000"
  static constexpr uint32_t kLoopback = 0x7F000001;
};

class UdpLink : public NearbyLink {
 public:
  explicit UdpLink(UdpLinkSettings settings, LinkClock clock = steadyLinkClock());
  ~UdpLink() override;

  void initialize(InitCallback done) override;
  bool initialized() const override { return initialized_; }
  std::string serviceId() const override { return settings_.serviceId; }

  void startAdvertising(const std::string& name, const std::vector<std::string>& serviceIds, float durationSeconds,
                        AdvertisingResultCallback result, ConnectionRequestCallback request) override;
  void stopAdvertising() override;
  bool advertising() const override { return advertising_; }
  void acceptConnectionRequest(const std::string& remoteEndpointId, const Bytes& payload,
                               std::shared_ptr<MessageListener> listener) override;

  void startDiscovery(const std::string& serviceId, float durationSeconds, std::shared_ptr<DiscoveryListener> listener) override;
  void stopDiscovery(const std::string& serviceId) override;
  void sendConnectionRequest(const std::string& name, const std::string& remoteEndpointId, const Bytes& payload,
                             ConnectionResponseCallback response, std::shared_ptr<MessageListener> listener) override;

  void sendUnreliable(const std::vector<std::string>& remoteEndpointIds, const Bytes& data) override;
  void disconnect(const std::string& remoteEndpointId) override;

  void poll() override;
  std::string problem() const override { return problem_; }
  uint16_t listenPort() const override { return hostPort(); }

  // The port the host listens on (0 before it advertises or when it could not bind).
  uint16_t hostPort() const;
  const std::string& localEndpointId() const { return localId_; }

  // One received datagram, as the receive loop hands it on (the fuzz target calls it directly).
  // `onHostSocket`: it came to the host's port rather than the controller's.
  void handleDatagram(const UdpAddress& from, std::span<const uint8_t> datagram, bool onHostSocket);
  // Bad datagrams counted since the start, by fault.
  uint64_t dropped(udp::Fault fault) const { return drops_.total(static_cast<size_t>(fault)); }
  uint64_t droppedTotal() const { return drops_.total(); }
  // A connected peer's address and token (tests forge datagrams with them).
  struct PeerFacts {
    UdpAddress address;
    uint64_t token = 0;
  };
  std::optional<PeerFacts> peerFacts(const std::string& endpointId) const;

 private:
  struct Sockets;
  struct Peer {
    std::string id, name;
    UdpAddress address;
    uint64_t token = 0;
    uint64_t joinNonce = 0;  // host: the request it answered
    udp::Bytes acceptFrame;  // host: sent again when that request comes again
    bool viaHostSocket = false;
    double lastHeard = 0, lastSent = 0;
    std::shared_ptr<MessageListener> listener;
  };
  struct Pending {  // host: a request waiting for the game's accept
    std::string id, name;
    UdpAddress address;
    uint64_t nonce = 0;
    double since = 0;
  };
  struct FoundHost {
    std::string name;
    UdpAddress address;
    double lastHeard = 0;
  };
  struct Join {
    std::string hostId;
    UdpAddress address;
    uint64_t nonce = 0;
    udp::Bytes request;
    double lastSent = 0;
    int tries = 0;
    int64_t localClientId = 0;
    ConnectionResponseCallback response;
    std::shared_ptr<MessageListener> listener;
  };

  void onProbe(const UdpAddress& from, const udp::FrameView& f);
  void onRequest(const UdpAddress& from, const udp::FrameView& f);
  void onAdvert(const UdpAddress& from, const udp::FrameView& f);
  void onAccept(const UdpAddress& from, const udp::FrameView& f);
  void onReject(const UdpAddress& from, const udp::FrameView& f);
  void onSession(const UdpAddress& from, const udp::FrameView& f);
  void drop(udp::Fault fault) { drops_.count(static_cast<size_t>(fault)); }
  void receiveAll();
  void runTimers();
  void probe();
  void finishJoin(ConnectionStatus status, const std::string& hostId, const udp::Bytes& payload);
  void dropPeer(std::string id, bool tellPeer, bool tellListener);  // by value: callers pass a peer's own id
  void send(const UdpAddress& to, const udp::Bytes& datagram, bool viaHostSocket);
  bool openHostSocket();
  bool openClientSocket();
  std::string newEndpointId();
  uint64_t newToken();
  Peer* peerAt(const UdpAddress& address);

  UdpLinkSettings settings_;
  LinkClock clock_;
  std::unique_ptr<Sockets> sockets_;
  std::mt19937_64 random_;
  std::string localId_;
  bool initialized_ = false;
  InitCallback initDone_;
  bool advertising_ = false;
  std::string advertisedName_;
  AdvertisingResultCallback advertisingResult_;
  ConnectionRequestCallback requestCallback_;
  std::map<std::string, Pending> pending_;
  std::map<std::string, Peer> peers_;
  bool discovering_ = false;
  std::shared_ptr<DiscoveryListener> discoveryListener_;
  std::map<std::string, FoundHost> found_;
  double lastProbe_ = -1e9;
  std::optional<Join> join_;
  int64_t requestCount_ = 0;
  std::string problem_;
  std::vector<std::function<void()>> deferred_;
  udp::Bytes received_;  // callbacks due at the next poll
  log::Summary drops_;
};

}  // namespace vx::sdk
