#pragma once
// The link's three listeners. They keep no state: each hands what arrived to the link object
// (NWInfo::instance) by the rules of the phone-controller protocol.
#include <string>

#include "engine/sdk/NearbyLink.h"

namespace vcont2 {

// Host: the phones' messages and their leaving.
class MenuMessageListener : public vx::sdk::MessageListener {
 public:
  void onMessageReceived(const std::string& remoteEndpointId, const vx::sdk::Bytes& data, bool isReliable) override;
  void onRemoteEndpointDisconnected(const std::string& remoteEndpointId) override;
  void* container = nullptr;  // never set or read
};

// Phone: hosts found and lost.
class ControllerDiscoveryListener : public vx::sdk::DiscoveryListener {
 public:
  void onEndpointFound(const std::string& endpointId, const std::string& name, const std::string& serviceId) override;
  void onEndpointLost(const std::string& endpointId) override;
};

// Phone: the host's messages and its leaving.
class ControllerMessageListener : public vx::sdk::MessageListener {
 public:
  void onMessageReceived(const std::string& remoteEndpointId, const vx::sdk::Bytes& data, bool isReliable) override;
  void onRemoteEndpointDisconnected(const std::string& remoteEndpointId) override;
};

}  // namespace vcont2
