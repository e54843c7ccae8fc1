/*
 * Joins two kinds of peers behind one link interface: those of the wrapped link and browsers with
 * an open WebSocket. pads_ decides the route: an endpoint id found there is handled through
 * server_, any other goes to inner_. A page passes admits(), gets a made-up id in onOpened(),
 * which raises the request callback, and needs acceptConnectionRequest() before onMessage() or
 * sendUnreliable() pass its data. The server's callbacks run inside poll(), so the owner has to
 * keep calling it.
 */
#include "engine/sdk/pad/PadLink.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace vx::sdk {

namespace {

// No letters or digits that read alike (0/O, 1/I).
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr size_t kCodeLength = 6;

}  // namespace

// Walks the query pair by pair and returns the first value of code, with no percent-decoding. For
// "/ws?a=1&code=K7Q2XM" the first pair ends at index 7, so the next starts at 8 and yields
// "K7Q2XM".
std::string padCodeOf(const std::string& target) {
  const size_t query = target.find('?');
  if (query == std::string::npos) return "";
  size_t at = query + 1;
  while (at <= target.size()) {
    size_t end = target.find('&', at);
    if (end == std::string::npos) end = target.size();
    const std::string_view pair(target.data() + at, end - at);
    if (pair.starts_with("code=")) return std::string(pair.substr(5));
    at = end + 1;
  }
  return "";
}

// callbacks() runs while later members such as pads_ do not exist yet; that works because the
// lambdas only keep this, and the server calls them from poll().
PadLink::PadLink(std::unique_ptr<NearbyLink> inner, PadServerSettings settings, Announce announce)
    : inner_(std::move(inner)), server_(std::move(settings), callbacks()), announce_(std::move(announce)),
      random_(std::random_device{}()) {}

PadServer::Callbacks PadLink::callbacks() {
  PadServer::Callbacks c;
  c.admit = [this](const std::string& target) { return admits(target); };
  c.opened = [this](PadServer::SessionId s, const std::string&, const std::string& peer) { onOpened(s, peer); };
  c.message = [this](PadServer::SessionId s, std::span<const uint8_t> bytes) { onMessage(s, bytes); };
  c.closed = [this](PadServer::SessionId s) { onClosed(s); };
  return c;
}

void PadLink::startAdvertising(const std::string& name, const std::vector<std::string>& serviceIds, float durationSeconds,
                               AdvertisingResultCallback result, ConnectionRequestCallback request) {
  inner_->startAdvertising(name, serviceIds, durationSeconds, std::move(result), request);
  if (!inner_->initialized()) return;
  hostName_ = name;
  request_ = std::move(request);
  code_.clear();
  // 32 letters divide the generator's 64-bit range evenly, so no letter is favoured; six of them
  // give 32^6, about 1.07 billion codes.
  for (size_t i = 0; i < kCodeLength; ++i) code_ += kCodeLetters[random_() % kCodeLetters.size()];
  problem_ = server_.start();
  if (!problem_.empty()) return log::warn("pad: ", problem_);
  if (announce_) announce_(joinAddress());
}

void PadLink::stopAdvertising() {
  inner_->stopAdvertising();
  server_.stop();
  // Pages that asked to join and were not taken are let go; joined ones stay.
  for (auto it = pads_.begin(); it != pads_.end();) {
    if (it->second.accepted) {
      ++it;
      continue;
    }
    // close() only starts the shutdown and makes no callback from here, so erasing while iterating
    // is not disturbed.
    server_.close(it->second.session);
    it = pads_.erase(it);
  }
}

bool PadLink::admits(const std::string& target) const {
  // The empty check matters: a target without a code gives "", which would equal code_ before the
  // first advertising.
  return server_.listening() && !code_.empty() && padCodeOf(target) == code_;
}

void PadLink::onOpened(PadServer::SessionId session, const std::string& peer) {
  std::string id;
  do {
    char buf[16];
    std::snprintf(buf, sizeof buf, "pad%08x", static_cast<unsigned>(random_() & 0xFFFFFFFFu));
    id = buf;
  } while (pads_.count(id));
  // Stored before the request callback, which may accept at once and must find the pad.
  pads_[id] = Pad{session, false, nullptr};
  if (request_) request_(id, sanitizeDeviceName("Phone " + peer), Bytes{0});
}

void PadLink::acceptConnectionRequest(const std::string& remoteEndpointId, const Bytes& payload,
                                      std::shared_ptr<MessageListener> listener) {
  auto it = pads_.find(remoteEndpointId);
  if (it == pads_.end()) return inner_->acceptConnectionRequest(remoteEndpointId, payload, std::move(listener));
  it->second.accepted = true;
  it->second.listener = std::move(listener);
  sendText(it->second, nlohmann::json{{"host", hostName_}}.dump());
}

void PadLink::setPeerTitle(const std::string& remoteEndpointId, const std::string& title) {
  auto it = pads_.find(remoteEndpointId);
  if (it == pads_.end()) return inner_->setPeerTitle(remoteEndpointId, title);
  sendText(it->second, nlohmann::json{{"host", hostName_}, {"player", title}}.dump());
}

void PadLink::sendText(const Pad& pad, const std::string& text) {
  server_.send(pad.session, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), true);
}

std::map<std::string, PadLink::Pad>::iterator PadLink::padOf(PadServer::SessionId session) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it)
    if (it->second.session == session) return it;
  return pads_.end();
}

void PadLink::onMessage(PadServer::SessionId session, std::span<const uint8_t> bytes) {
  auto it = padOf(session);
  if (it == pads_.end() || !it->second.accepted || !it->second.listener) return;
  // The listener may disconnect this page; keep what it needs.
  auto listener = it->second.listener;
  const std::string id = it->first;
  received_.assign(bytes.begin(), bytes.end());
  listener->onMessageReceived(id, received_, false);
}

void PadLink::onClosed(PadServer::SessionId session) {
  auto it = padOf(session);
  if (it == pads_.end()) return;
  const std::string id = it->first;
  auto listener = it->second.accepted ? it->second.listener : nullptr;
  // The entry goes first, so a listener that calls back into the link finds the pad already gone;
  // id and listener are copies for that reason.
  pads_.erase(it);
  if (listener) listener->onRemoteEndpointDisconnected(id);
}

void PadLink::sendUnreliable(const std::vector<std::string>& remoteEndpointIds, const Bytes& data) {
  std::vector<std::string> others;
  for (const auto& id : remoteEndpointIds) {
    auto it = pads_.find(id);
    if (it == pads_.end()) others.push_back(id);
    else if (it->second.accepted) server_.send(it->second.session, data);
  }
  if (!others.empty()) inner_->sendUnreliable(others, data);
}

void PadLink::disconnect(const std::string& remoteEndpointId) {
  auto it = pads_.find(remoteEndpointId);
  if (it == pads_.end()) return inner_->disconnect(remoteEndpointId);
  server_.close(it->second.session);
  // Erased here, so the later closed callback finds no pad and the listener gets no
  // onRemoteEndpointDisconnected() for a disconnect asked for by this side.
  pads_.erase(it);
}

void PadLink::poll() {
  inner_->poll();
  server_.poll();
}

std::string PadLink::problem() const {
  const std::string inner = inner_->problem();
  if (problem_.empty()) return inner;
  return inner.empty() ? problem_ : inner + "; " + problem_;
}

std::string PadLink::joinAddress() const {
  if (!server_.listening() || server_.addresses().empty()) return "";
  return "http://" + server_.addresses().front() + ":" + std::to_string(server_.port()) + "/?code=" + code_;
}

}  // namespace vx::sdk
