/*
 * Connects links within one process through a shared LoopbackNetwork, where each registers under
 * its endpoint id. A link acts on another by queueing a closure on it with later(), and the
 * receiver's own poll() runs it, so a listener is not called from inside the sender's call. A
 * connection takes sendConnectionRequest(), the host's request callback, acceptConnectionRequest()
 * and then the requester's response, with polls of both sides in between. Discovery works
 * differently: poll() compares the network's links with those already found.
 */
#include "engine/sdk/LoopbackLink.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace vx::sdk {

// The network holds a plain pointer to this link until the destructor removes it. Endpoint ids
// must be unique, as a second link with the same id would take over the entry.
LoopbackLink::LoopbackLink(std::shared_ptr<LoopbackNetwork> network, std::string endpointId, std::string serviceId)
    : network_(std::move(network)), id_(std::move(endpointId)), serviceId_(std::move(serviceId)) {
  network_->links_[id_] = this;
}

LoopbackLink::~LoopbackLink() {
  // The closures capture a copy of the id, because this link is gone by the time the peers poll.
  for (const auto& [id, listener] : connections_)
    if (LoopbackLink* p = peer(id)) p->later([p, me = id_] {
        // Looked up again when it runs: if the peer has dropped the connection in the meantime,
        // nothing is reported.
        auto it = p->connections_.find(me);
        if (it == p->connections_.end()) return;
        auto l = it->second;
        p->connections_.erase(it);
        if (l) l->onRemoteEndpointDisconnected(me);
      });
  network_->links_.erase(id_);
}

LoopbackLink* LoopbackLink::peer(const std::string& id) const {
  auto it = network_->links_.find(id);
  return it == network_->links_.end() ? nullptr : it->second;
}

void LoopbackLink::initialize(InitCallback done) {
  // Takes effect at once, so advertising or discovery can start before the callback arrives.
  initialized_ = true;
  later([done = std::move(done)] {
    if (done) done(true);
  });
}

void LoopbackLink::startAdvertising(const std::string& name, const std::vector<std::string>& serviceIds, float,
                                    AdvertisingResultCallback result, ConnectionRequestCallback request) {
  if (!initialized_) return log::warn("loopback link: advertising before initialisation; skipped");
  // If this link's own service is not in the list, the result is false and the advertising state
  // stays as it was.
  const bool ok = std::find(serviceIds.begin(), serviceIds.end(), serviceId_) != serviceIds.end();
  if (ok) {
    advertising_ = true;
    name_ = name;
    requestCallback_ = std::move(request);
  }
  later([ok, name, result = std::move(result)] {
    if (result) result(ok, name);
  });
}

void LoopbackLink::acceptConnectionRequest(const std::string& remoteEndpointId, const Bytes& payload,
                                           std::shared_ptr<MessageListener> listener) {
  auto it = requestsIn_.find(remoteEndpointId);
  if (it == requestsIn_.end()) return;
  requestsIn_.erase(it);
  LoopbackLink* requester = peer(remoteEndpointId);
  if (!requester) return;
  // The host counts as connected now, the requester only at its next poll. A message the host
  // sends straight away is queued behind the acceptance, so the requester is connected when it
  // arrives.
  connections_[remoteEndpointId] = std::move(listener);
  requester->later([requester, me = id_, payload] {
    auto r = requester->requestsOut_.find(me);
    if (r == requester->requestsOut_.end()) return;
    Request request = std::move(r->second);
    requester->requestsOut_.erase(r);
    // Connected before the response runs, so the callback can already send.
    requester->connections_[me] = request.listener;
    if (request.response) request.response({ConnectionStatus::Accepted, request.localClientId, me, payload});
  });
}

void LoopbackLink::startDiscovery(const std::string& serviceId, float, std::shared_ptr<DiscoveryListener> listener) {
  if (!initialized_) return log::warn("loopback link: discovery before initialisation; skipped");
  if (serviceId != serviceId_) return;
  discovering_ = true;
  discoveryListener_ = std::move(listener);
  // Forgetting earlier finds makes links that are still advertising be reported again at the next
  // poll.
  found_.clear();
}

void LoopbackLink::stopDiscovery(const std::string&) {
  // Ends without onEndpointLost for the endpoints found so far.
  discovering_ = false;
  found_.clear();
}

// With A and B found before and B and C advertising now, C is reported found, then A lost.
void LoopbackLink::updateDiscovery() {
  if (!discovering_) return;
  std::set<std::string> now;
  for (const auto& [id, link] : network_->links_)
    if (link != this && link->advertising_ && link->serviceId_ == serviceId_) now.insert(id);
  auto listener = discoveryListener_;
  for (const auto& id : now)
    if (found_.insert(id).second && listener) listener->onEndpointFound(id, peer(id)->name_, serviceId_);
  for (auto it = found_.begin(); it != found_.end();) {
    if (now.count(*it)) {
      ++it;
      continue;
    }
    // Copied because the erase destroys the string in the set.
    const std::string id = *it;
    it = found_.erase(it);
    if (listener) listener->onEndpointLost(id);
  }
}

void LoopbackLink::sendConnectionRequest(const std::string& name, const std::string& remoteEndpointId, const Bytes& payload,
                                         ConnectionResponseCallback response, std::shared_ptr<MessageListener> listener) {
  const int64_t localClientId = ++requestCount_;
  // Even failures known at once are answered through the queue, so the response never runs inside
  // this call.
  auto answer = [this, localClientId, remoteEndpointId, response](ConnectionStatus status) {
    later([this, status, localClientId, remoteEndpointId, response] {
      requestsOut_.erase(remoteEndpointId);
      if (response) response({status, localClientId, remoteEndpointId, {}});
    });
  };
  if (!initialized_) return answer(ConnectionStatus::ErrorNotInitialized);
  LoopbackLink* host = peer(remoteEndpointId);
  if (!host) return answer(ConnectionStatus::ErrorNetwork);
  if (!host->advertising_) return answer(ConnectionStatus::Rejected);
  // Keyed by host, so a second request to the same host replaces the one still waiting.
  requestsOut_[remoteEndpointId] = Request{name, response, std::move(listener), localClientId};
  host->later([host, me = id_, name, payload] {
    // Checked again because the host's state may have changed since the request was queued.
    if (!host->advertising_) {
      if (LoopbackLink* requester = host->peer(me))
        requester->later([requester, hostId = host->id_] {
          auto r = requester->requestsOut_.find(hostId);
          if (r == requester->requestsOut_.end()) return;
          Request request = std::move(r->second);
          requester->requestsOut_.erase(r);
          if (request.response) request.response({ConnectionStatus::Rejected, request.localClientId, hostId, {}});
        });
      return;
    }
    // Stored before the callback, so the host can accept from within it.
    host->requestsIn_[me] = Request{name, {}, {}, 0};
    if (host->requestCallback_) host->requestCallback_(me, name, payload);
  });
}

void LoopbackLink::sendUnreliable(const std::vector<std::string>& remoteEndpointIds, const Bytes& data) {
  for (const auto& to : remoteEndpointIds) {
    // Recorded even when the target is not connected and the message goes no further.
    network_->sent.push_back({id_, to, data});
    if (!connections_.count(to)) continue;
    LoopbackLink* p = peer(to);
    if (!p) continue;
    p->later([p, me = id_, data] {
      auto it = p->connections_.find(me);
      if (it == p->connections_.end()) return;
      auto listener = it->second;
      if (listener) listener->onMessageReceived(me, data, false);
    });
  }
}

void LoopbackLink::disconnect(const std::string& remoteEndpointId) {
  // Only the other side is notified; a repeated call finds no connection and does nothing.
  if (!connections_.erase(remoteEndpointId)) return;
  if (LoopbackLink* p = peer(remoteEndpointId))
    p->later([p, me = id_] {
      auto it = p->connections_.find(me);
      if (it == p->connections_.end()) return;
      auto listener = it->second;
      p->connections_.erase(it);
      if (listener) listener->onRemoteEndpointDisconnected(me);
    });
}

void LoopbackLink::poll() {
  // The queue is moved out first, so closures can queue more work without disturbing this loop;
  // work queued on this link waits for its next poll.
  auto due = std::move(inbox_);
  inbox_.clear();
  for (auto& fn : due) fn();
  updateDiscovery();
}

}  // namespace vx::sdk
