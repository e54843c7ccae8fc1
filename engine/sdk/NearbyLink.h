#pragma once
// The nearby link: devices of one game find each other by a service id, connect by endpoint
// id and exchange small byte arrays without delivery guarantee. A host advertises and accepts
// connection requests; a controller discovers hosts and asks to join one.
//
// Nothing happens behind the caller's back: every callback and listener call is made from
// poll(), which the frame loop calls once a frame on the main thread. Listeners are shared so
// a link never calls one that its owner has dropped (the link keeps it alive until replaced).
//
// Implementations: UdpLink (engine/sdk/udp, the local network), PadLink (engine/sdk/pad: a
// UdpLink plus phones' browsers) and LoopbackLink (in-process, for tests). All keep these rules:
//   - a connection request reaches a host only while it advertises; otherwise it is Rejected
//   - a connected peer that goes silent or leaves is reported once, as a disconnection
//   - operations before initialize() are skipped (and logged)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx::sdk {

using Bytes = std::vector<uint8_t>;

enum class ConnectionStatus { Accepted, Rejected, ErrorTimeout, ErrorNetwork, ErrorNotInitialized };
// "Accepted", "Rejected", "ErrorTimeout", ...
std::string_view statusName(ConnectionStatus status);

struct ConnectionResponse {
  ConnectionStatus status = ConnectionStatus::ErrorTimeout;
  int64_t localClientId = 0;     // this device's number for the request (counts requests)
  std::string remoteEndpointId;  // the host that answered
  Bytes payload;                 // the host's accept payload
};

class MessageListener {
 public:
  virtual ~MessageListener() = default;
  virtual void onMessageReceived(const std::string& remoteEndpointId, const Bytes& data, bool isReliable) = 0;
  virtual void onRemoteEndpointDisconnected(const std::string& remoteEndpointId) = 0;
};

class DiscoveryListener {
 public:
  virtual ~DiscoveryListener() = default;
  virtual void onEndpointFound(const std::string& endpointId, const std::string& name, const std::string& serviceId) = 0;
  virtual void onEndpointLost(const std::string& endpointId) = 0;
};

class NearbyLink {
 public:
  using InitCallback = std::function<void(bool ok)>;
  using AdvertisingResultCallback = std::function<void(bool ok, const std::string& localName)>;
  using ConnectionRequestCallback = std::function<void(const std::string& remoteEndpointId, const std::string& remoteName, const Bytes& payload)>;
  using ConnectionResponseCallback = std::function<void(const ConnectionResponse&)>;

  virtual ~NearbyLink() = default;

  // The link can be used at once; `done` is called at the next poll(). Calling it again only
  // reports success again.
  virtual void initialize(InitCallback done) = 0;
  virtual bool initialized() const = 0;
  // The id devices of this game share.
  virtual std::string serviceId() const = 0;

  // --- host ---
  virtual void startAdvertising(const std::string& name, const std::vector<std::string>& serviceIds,
                                float durationSeconds, AdvertisingResultCallback result,
                                ConnectionRequestCallback request) = 0;
  virtual void stopAdvertising() = 0;
  virtual bool advertising() const = 0;
  virtual void acceptConnectionRequest(const std::string& remoteEndpointId, const Bytes& payload,
                                       std::shared_ptr<MessageListener> listener) = 0;

  // --- controller ---
  virtual void startDiscovery(const std::string& serviceId, float durationSeconds,
                              std::shared_ptr<DiscoveryListener> listener) = 0;
  virtual void stopDiscovery(const std::string& serviceId) = 0;
  virtual void sendConnectionRequest(const std::string& name, const std::string& remoteEndpointId, const Bytes& payload,
                                     ConnectionResponseCallback response, std::shared_ptr<MessageListener> listener) = 0;

  // --- both ---
  virtual void sendUnreliable(const std::vector<std::string>& remoteEndpointIds, const Bytes& data) = 0;
  virtual void disconnect(const std::string& remoteEndpointId) = 0;

  // Delivers what has arrived and runs the timers (keep-alives, silence, discovery probes).
  virtual void poll() = 0;
  // What keeps the link from working, for a screen ("" when nothing does): a port in use, no network.
  virtual std::string problem() const { return ""; }
  // Where other devices reach this one while it advertises (a port; 0 when it means nothing).
  virtual uint16_t listenPort() const { return 0; }
  // The web address a phone's browser opens to join while this host advertises, with the
  // join code in it; "" when browsers cannot join.
  virtual std::string joinAddress() const { return ""; }
  // What a connected endpoint's device may show about itself ("Player 1"); most ignore it.
  virtual void setPeerTitle(const std::string& /*remoteEndpointId*/, const std::string& /*title*/) {}
};

// The time every peer's timers run on; tests move it by hand.
using LinkClock = std::function<double()>;  // seconds
LinkClock steadyLinkClock();

}  // namespace vx::sdk

namespace vx::sdk {

// A device name fit to show and to send: printable ASCII, runs of spaces made one, trimmed,
// at most 32 characters; "Varnox 2D" when nothing is left.
std::string sanitizeDeviceName(std::string_view raw);
// This computer's host name, sanitised.
std::string hostDeviceName();

}  // namespace vx::sdk
