#pragma once
// A nearby link that phones' browsers can join too. It wraps another link (UDP on the local
// network) and adds the pad page's web server: while the host advertises, the server listens
// and a browser that opens /ws with the join code becomes a connection request like any
// other, through the same request callback and accept. Its binary WebSocket messages are the
// link's messages, both ways; a closed WebSocket is a disconnection.
//
// The join code changes every time advertising starts; `announce` is told the new address
// (web address and code) each time. When advertising stops the server stops listening, and
// the pages already joined stay connected.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/sdk/NearbyLink.h"
#include "engine/sdk/pad/PadServer.h"

namespace vx::sdk {

class PadLink : public NearbyLink {
 public:
  using Announce = std::function<void(const std::string& address)>;

  PadLink(std::unique_ptr<NearbyLink> inner, PadServerSettings settings, Announce announce = {});

  void initialize(InitCallback done) override { inner_->initialize(std::move(done)); }
  bool initialized() const override { return inner_->initialized(); }
  std::string serviceId() const override { return inner_->serviceId(); }

  void startAdvertising(const std::string& name, const std::vector<std::string>& serviceIds, float durationSeconds,
                        AdvertisingResultCallback result, ConnectionRequestCallback request) override;
  void stopAdvertising() override;
  // The wrapped link's advertising (the web server's state is joinAddress()).
  bool advertising() const override { return inner_->advertising(); }
  void acceptConnectionRequest(const std::string& remoteEndpointId, const Bytes& payload,
                               std::shared_ptr<MessageListener> listener) override;

  void startDiscovery(const std::string& serviceId, float durationSeconds, std::shared_ptr<DiscoveryListener> listener) override {
    inner_->startDiscovery(serviceId, durationSeconds, std::move(listener));
  }
  void stopDiscovery(const std::string& serviceId) override { inner_->stopDiscovery(serviceId); }
  void sendConnectionRequest(const std::string& name, const std::string& remoteEndpointId, const Bytes& payload,
                             ConnectionResponseCallback response, std::shared_ptr<MessageListener> listener) override {
    inner_->sendConnectionRequest(name, remoteEndpointId, payload, std::move(response), std::move(listener));
  }

  void sendUnreliable(const std::vector<std::string>& remoteEndpointIds, const Bytes& data) override;
  void disconnect(const std::string& remoteEndpointId) override;

  void poll() override;
  std::string problem() const override;
  uint16_t listenPort() const override { return inner_->listenPort(); }
  std::string joinAddress() const override;
  void setPeerTitle(const std::string& remoteEndpointId, const std::string& title) override;

  NearbyLink& inner() { return *inner_; }
  PadServer& server() { return server_; }
  const std::string& code() const { return code_; }

 private:
  struct Pad {
    PadServer::SessionId session = 0;
    bool accepted = false;
    std::shared_ptr<MessageListener> listener;
  };

  PadServer::Callbacks callbacks();
  bool admits(const std::string& target) const;
  void onOpened(PadServer::SessionId session, const std::string& peer);
  void onMessage(PadServer::SessionId session, std::span<const uint8_t> bytes);
  void onClosed(PadServer::SessionId session);
  std::map<std::string, Pad>::iterator padOf(PadServer::SessionId session);
  void sendText(const Pad& pad, const std::string& text);

  std::unique_ptr<NearbyLink> inner_;
  PadServer server_;
  Announce announce_;
  std::mt19937_64 random_;
  std::string code_, hostName_, problem_;
  ConnectionRequestCallback request_;
  std::map<std::string, Pad> pads_;  // endpoint id -> its page's WebSocket
  Bytes received_;
};

// The join code of a page's WebSocket target ("/ws?code=K7Q2XM" -> "K7Q2XM"; "" without one).
std::string padCodeOf(const std::string& target);

}  // namespace vx::sdk
