#pragma once
// An in-process nearby link for tests: links made on one LoopbackNetwork see each other.
// Everything a link receives waits in its inbox until its own poll(), as on a real network,
// so a test steps host and controller frame by frame and sees exactly when things arrive.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/NearbyLink.h"

namespace vx::sdk {

class LoopbackLink;

class LoopbackNetwork {
 public:
  // Every datagram sent on this network, in order (tests look at what went out).
  struct Sent {
    std::string from, to;
    Bytes data;
  };
  std::vector<Sent> sent;

 private:
  friend class LoopbackLink;
  std::map<std::string, LoopbackLink*> links_;
};

class LoopbackLink : public NearbyLink {
 public:
  // `endpointId` names this device on the network; `serviceId` is its game's.
  LoopbackLink(std::shared_ptr<LoopbackNetwork> network, std::string endpointId, std::string serviceId = "test.service");
  ~LoopbackLink() override;

  void initialize(InitCallback done) override;
  bool initialized() const override { return initialized_; }
  std::string serviceId() const override { return serviceId_; }

  void startAdvertising(const std::string& name, const std::vector<std::string>& serviceIds, float durationSeconds,
                        AdvertisingResultCallback result, ConnectionRequestCallback request) override;
  void stopAdvertising() override { advertising_ = false; }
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

  const std::string& endpointId() const { return id_; }
  bool connectedTo(const std::string& remoteEndpointId) const { return connections_.count(remoteEndpointId) > 0; }

 private:
  struct Request {
    std::string name;
    ConnectionResponseCallback response;
    std::shared_ptr<MessageListener> listener;
    int64_t localClientId = 0;
  };
  LoopbackLink* peer(const std::string& id) const;
  void later(std::function<void()> fn) { inbox_.push_back(std::move(fn)); }
  void updateDiscovery();

  std::shared_ptr<LoopbackNetwork> network_;
  std::string id_, serviceId_, name_;
  bool initialized_ = false;
  bool advertising_ = false;
  ConnectionRequestCallback requestCallback_;
  std::map<std::string, Request> requestsIn_;   // host: waiting for accept, by requester
  std::map<std::string, Request> requestsOut_;  // controller: waiting for an answer, by host
  std::map<std::string, std::shared_ptr<MessageListener>> connections_;
  bool discovering_ = false;
  std::shared_ptr<DiscoveryListener> discoveryListener_;
  std::set<std::string> found_;
  int64_t requestCount_ = 0;
  std::vector<std::function<void()>> inbox_;
};

}  // namespace vx::sdk
