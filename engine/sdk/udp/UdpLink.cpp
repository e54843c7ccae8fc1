/*
 * Runs both ends of the link from poll(): it calls deferred callbacks, drains the sockets, then
 * runs the timers. A datagram goes from receiveAll to handleDatagram, which picks a handler by
 * frame kind and by the socket it came in on. On the host a request waits in pending_ until the
 * game accepts it and it becomes an entry in peers_; on the controller an advert fills found_,
 * join_ holds the one join under way, and an accept turns that into a peer. Game callbacks run
 * inside these steps, so entries are moved, copied or erased before a callback that could change
 * the maps.
 */
#include "engine/sdk/udp/UdpLink.h"

#include <ifaddrs.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <asio.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"

namespace vx::sdk {

using udp::FrameKind;
using udp::FrameWriter;
using udp::PayloadReader;
using Fault = udp::Fault;

namespace {

constexpr int kMaxDatagramsPerPoll = 20000;  // keeps one poll's work bounded under a flood
constexpr size_t kMaxPending = 32;           // requests waiting for the game's answer

asio::ip::udp::endpoint toAsio(const UdpAddress& a) { return {asio::ip::address_v4(a.ip), a.port}; }

// Where probes go: loopback and every IPv4 interface's broadcast address.
std::set<uint32_t> probeTargets(bool broadcast) {
  // A set, so interfaces that share a broadcast address cause one probe between them. Loopback is
  // in it from the start, which lets a host on the same device be found even when the interface
  // list cannot be read.
  std::set<uint32_t> targets{UdpAddress::kLoopback};
  if (!broadcast) return targets;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return targets;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_BROADCAST) || !i->ifa_broadaddr) continue;
    sockaddr_in b{};
    std::memcpy(&b, i->ifa_broadaddr, sizeof b);
    // The system gives the address in network byte order, while UdpAddress and the asio address
    // built from it use host order.
    targets.insert(ntohl(b.sin_addr.s_addr));
  }
  freeifaddrs(list);
  return targets;
}

// Some network besides loopback is up.
bool networkUp() { return platform::localNetworkUp(); }

}  // namespace

std::string UdpAddress::text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%u.%u.%u.%u:%u", ip >> 24, (ip >> 16) & 255, (ip >> 8) & 255, ip & 255, port);
  return buf;
}

// The host socket is bound to the link port and the client socket to any free port, so one process
// can host and join at once. An empty optional means the socket is not open, and send() and
// receiveAll() skip it.
struct UdpLink::Sockets {
  asio::io_context io;
  std::optional<asio::ip::udp::socket> host, client;

  // A non-blocking socket on `port` (0: any free port); the error text when it cannot be had.
  std::string open(std::optional<asio::ip::udp::socket>& socket, uint16_t port) {
    asio::error_code ec;
    socket.emplace(io);
    socket->open(asio::ip::udp::v4(), ec);
    // Without this option the system refuses sends to a broadcast address, and probes would reach
    // loopback only.
    if (!ec) socket->set_option(asio::socket_base::broadcast(true), ec);
    if (!ec) socket->bind({asio::ip::address_v4::any(), port}, ec);
    if (!ec) socket->non_blocking(true, ec);
    if (!ec) return "";
    // A half-opened socket must not stay behind: the open functions take a filled optional to mean
    // that the socket is ready.
    socket.reset();
    return ec.message();
  }
};

namespace {

// Built in enum order, because drop() counts by the fault's number and the summary's names must
// match it.
std::vector<std::string> faultNames() {
  std::vector<std::string> names;
  for (size_t f = 0; f < udp::kFaultCount; ++f) names.emplace_back(udp::faultName(static_cast<Fault>(f)));
  return names;
}

}  // namespace

UdpLink::UdpLink(UdpLinkSettings settings, LinkClock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)), sockets_(std::make_unique<Sockets>()),
      random_(std::random_device{}()), drops_("link: dropped", "bad datagram(s)", faultNames(), settings_.dropLogInterval) {
  localId_ = newEndpointId();
}

// Says goodbye while sockets_ still exists, since members are destroyed after this body. The
// listeners are not called.
UdpLink::~UdpLink() {
  for (auto& [id, peer] : peers_) send(peer.address, FrameWriter(FrameKind::Bye, peer.token).data(), peer.viaHostSocket);
}

// Draws 32 random bits as eight hex digits, again and again until the id differs from our own and
// from those in peers_ and pending_. Requests and peers can thus share one id space, and an
// accepted request keeps its id.
std::string UdpLink::newEndpointId() {
  for (;;) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(random_() & 0xFFFFFFFFu));
    if (!peers_.count(buf) && !pending_.count(buf) && localId_ != buf) return buf;
  }
}

// Never 0: probes and adverts carry 0 as their token, and onAccept refuses an accept whose session
// token is 0.
uint64_t UdpLink::newToken() {
  uint64_t t = 0;
  while (t == 0) t = random_();
  return t;
}

uint16_t UdpLink::hostPort() const {
  if (!sockets_->host) return 0;
  asio::error_code ec;
  // Asked of the socket and not of settings_, because binding to port 0 lets the system choose the
  // port.
  const auto local = sockets_->host->local_endpoint(ec);
  return ec ? 0 : local.port();
}

void UdpLink::initialize(InitCallback done) {
  initialized_ = true;  // nothing to wait for: sockets open when they are first needed
  // Queued rather than called here, so the caller gets its answer from poll() and never from
  // inside its own call.
  deferred_.push_back([done = std::move(done)] {
    if (done) done(true);
  });
}

bool UdpLink::openHostSocket() {
  if (sockets_->host) return true;
  const auto error = sockets_->open(sockets_->host, settings_.port);
  if (error.empty()) return true;
  problem_ = "The link port " + std::to_string(settings_.port) + " cannot be used (" + error + "): is another copy of the game hosting?";
  log::warn("link: ", problem_);
  return false;
}

bool UdpLink::openClientSocket() {
  if (sockets_->client) return true;
  const auto error = sockets_->open(sockets_->client, 0);
  if (error.empty()) return true;
  problem_ = "The link cannot open a socket (" + error + ")";
  log::warn("link: ", problem_);
  return false;
}

void UdpLink::startAdvertising(const std::string& name, const std::vector<std::string>& serviceIds, float,
                               AdvertisingResultCallback result, ConnectionRequestCallback request) {
  if (!initialized_) {
    log::warn("link: advertising asked for before the link is initialised; skipped");
    return;
  }
  bool ok = std::find(serviceIds.begin(), serviceIds.end(), settings_.serviceId) != serviceIds.end();
  if (!ok) log::warn("link: advertising for a service id other than this game's; skipped");
  // The port is bound only when the service id matched. A failure of either kind reaches the
  // caller as a false result at the next poll.
  ok = ok && openHostSocket();
  if (ok) {
    problem_ = networkUp() ? "" : "No network: only controllers on this device can join";
    if (!problem_.empty()) log::warn("link: ", problem_);
    advertising_ = true;
    advertisedName_ = name;
    requestCallback_ = std::move(request);
  }
  deferred_.push_back([ok, name, result = std::move(result)] {
    if (result) result(ok, name);
  });
}

// Only new joins end here. Connected peers stay, and so does the host socket they are served
// through; a new request arriving on it is now answered with a Reject.
void UdpLink::stopAdvertising() {
  advertising_ = false;
  pending_.clear();
}

void UdpLink::acceptConnectionRequest(const std::string& remoteEndpointId, const Bytes& payload,
                                      std::shared_ptr<MessageListener> listener) {
  auto it = pending_.find(remoteEndpointId);
  if (it == pending_.end()) {
    log::info("link: no request of ", remoteEndpointId, " to accept");
    return;
  }
  // Copied first, because erasing the entry makes the iterator invalid.
  const Pending p = it->second;
  pending_.erase(it);
  Peer peer;
  peer.id = p.id;
  peer.name = p.name;
  peer.address = p.address;
  peer.token = newToken();
  peer.joinNonce = p.nonce;
  peer.viaHostSocket = true;
  peer.lastHeard = peer.lastSent = clock_();
  peer.listener = std::move(listener);
  // The whole frame is kept, since the accept may be lost on the way. onRequest sends these same
  // bytes when the request comes again, so the controller gets the same token and not a second
  // session.
  peer.acceptFrame = FrameWriter(FrameKind::Accept, peer.token).u64(p.nonce).text(localId_).bytes(payload).data();
  send(p.address, peer.acceptFrame, true);
  peers_[p.id] = std::move(peer);
}

void UdpLink::startDiscovery(const std::string& serviceId, float, std::shared_ptr<DiscoveryListener> listener) {
  if (!initialized_) {
    log::warn("link: discovery asked for before the link is initialised; skipped");
    return;
  }
  if (serviceId != settings_.serviceId) log::warn("link: discovery for a service id other than this game's");
  if (!openClientSocket()) return;
  discovering_ = true;
  discoveryListener_ = std::move(listener);
  // With the list empty, a host that answers again counts as new and is reported to the new
  // listener.
  found_.clear();
  lastProbe_ = -1e9;  // probe at the next poll
}

void UdpLink::stopDiscovery(const std::string&) {
  // The hosts found stay known, so one of them can be joined after the search stops.
  discovering_ = false;
}

void UdpLink::sendConnectionRequest(const std::string& name, const std::string& remoteEndpointId, const Bytes& payload,
                                    ConnectionResponseCallback response, std::shared_ptr<MessageListener> listener) {
  // Counted for failing requests too, so each call has its own number, starting at 1, and a
  // response can be matched to its call.
  const int64_t localClientId = ++requestCount_;
  // Moves the response into the queue, so it may run only once per request; each use returns
  // straight after it.
  auto fail = [&](ConnectionStatus status) {
    deferred_.push_back([=, response = std::move(response)] {
      if (response) response({status, localClientId, remoteEndpointId, {}});
    });
  };
  if (!initialized_) return fail(ConnectionStatus::ErrorNotInitialized);
  auto host = found_.find(remoteEndpointId);
  if (host == found_.end() || !openClientSocket()) return fail(ConnectionStatus::ErrorNetwork);
  if (join_) finishJoin(ConnectionStatus::ErrorTimeout, join_->hostId, {});  // one join at a time
  Join j;
  j.hostId = remoteEndpointId;
  j.address = host->second.address;
  // The nonce ties an answer to this very request: onAccept and onReject ignore answers that carry
  // another one, such as a late answer to an earlier join.
  j.nonce = newToken();
  j.request = FrameWriter(FrameKind::Request, j.nonce).text(settings_.serviceId).text(name).bytes(payload).data();
  j.localClientId = localClientId;
  j.response = std::move(response);
  j.listener = std::move(listener);
  join_ = std::move(j);
  // Sent at the next poll, then again until an answer comes or the tries run out.
  join_->lastSent = -1e9;
}

void UdpLink::sendUnreliable(const std::vector<std::string>& remoteEndpointIds, const Bytes& data) {
  for (const auto& id : remoteEndpointIds) {
    auto it = peers_.find(id);
    if (it == peers_.end()) continue;
    Peer& peer = it->second;
    send(peer.address, FrameWriter(FrameKind::Data, peer.token).bytes(data).data(), peer.viaHostSocket);
    // Game data counts as a sign of life, so runTimers sends no KeepAlive to a peer that was sent
    // data within keepAliveInterval.
    peer.lastSent = clock_();
  }
}

void UdpLink::disconnect(const std::string& remoteEndpointId) { dropPeer(remoteEndpointId, true, false); }

void UdpLink::dropPeer(std::string id, bool tellPeer, bool tellListener) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  // Taken out of the map before the listener is told, so a listener that disconnects the same id
  // finds nothing and the call ends there. The Bye is sent once and not confirmed; if it is lost,
  // the other side notices the silence instead.
  Peer peer = std::move(it->second);
  peers_.erase(it);
  if (tellPeer) send(peer.address, FrameWriter(FrameKind::Bye, peer.token).data(), peer.viaHostSocket);
  if (tellListener && peer.listener) peer.listener->onRemoteEndpointDisconnected(id);
}

void UdpLink::send(const UdpAddress& to, const udp::Bytes& datagram, bool viaHostSocket) {
  auto& socket = viaHostSocket ? sockets_->host : sockets_->client;
  if (!socket) return;
  asio::error_code ec;
  socket->send_to(asio::buffer(datagram), toAsio(to), 0, ec);
  // A full send buffer loses the datagram quietly, as the network might. Callers get no result and
  // rely on the retries and timers.
  if (ec && ec != asio::error::would_block) log::debug("link: send to ", to.text(), " failed: ", ec.message());
}

UdpLink::Peer* UdpLink::peerAt(const UdpAddress& address) {
  for (auto& [id, peer] : peers_)
    if (peer.address == address) return &peer;
  return nullptr;
}

void UdpLink::poll() {
  // Moved out before running, so a callback that queues another one does not change the list being
  // walked; the new one waits for the next poll. Receiving comes before the timers, so that
  // datagrams already waiting in the socket refresh lastHeard before a peer is judged silent.
  auto due = std::move(deferred_);
  deferred_.clear();
  for (auto& fn : due) fn();
  receiveAll();
  runTimers();
  drops_.flush(clock_());
}

// Datagrams are taken from the socket in batches (one system call for up to kBatch of them):
// a busy host, or one under a flood, spends its frame on the datagrams, not on the calls.
void UdpLink::receiveAll() {
  constexpr unsigned kBatch = 64;
  constexpr size_t kBufferSize = 2048;  // anything longer than 1 KiB is refused anyway
  // 64 buffers of 2048 bytes make 128 KiB, kept per thread and reused by later polls. They hold a
  // batch until its last datagram is handled, so a game callback must not call poll(): that would
  // overwrite the rest of the batch.
  static thread_local std::vector<uint8_t> buffers(kBatch * kBufferSize);
  std::array<iovec, kBatch> iov{};
  std::array<sockaddr_in, kBatch> senders{};
  std::array<mmsghdr, kBatch> messages{};
  for (bool hostSocket : {true, false}) {
    auto& socket = hostSocket ? sockets_->host : sockets_->client;
    if (!socket) continue;
    // The limit holds for each socket and is checked between batches, so it can be passed by part
    // of one: after 312 full batches 19968 are taken, and one more makes 20032.
    for (int taken = 0; taken < kMaxDatagramsPerPoll;) {
      for (unsigned i = 0; i < kBatch; ++i) {
        iov[i] = {buffers.data() + i * kBufferSize, kBufferSize};
        // Set up anew for every batch, because the system call writes the sender's length, the
        // flags and the received size back into these headers.
        messages[i] = {};
        messages[i].msg_hdr.msg_iov = &iov[i];
        messages[i].msg_hdr.msg_iovlen = 1;
        messages[i].msg_hdr.msg_name = &senders[i];
        messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
      }
      const int n = ::recvmmsg(socket->native_handle(), messages.data(), kBatch, MSG_DONTWAIT, nullptr);
      if (n <= 0) {
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) log::debug("link: receive failed: ", std::strerror(errno));
        break;
      }
      for (int i = 0; i < n; ++i) {
        const auto& from = senders[static_cast<size_t>(i)];
        const UdpAddress address{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
        // A datagram cut to the buffer was longer than the buffer: it counts as too long.
        const bool cut = messages[static_cast<size_t>(i)].msg_hdr.msg_flags & MSG_TRUNC;
        // 2048 is above the 1024 that parseFrame allows, so a cut datagram is dropped as Long
        // instead of being read as a whole frame.
        const size_t size = cut ? kBufferSize : messages[static_cast<size_t>(i)].msg_len;
        handleDatagram(address, std::span<const uint8_t>(buffers.data() + static_cast<size_t>(i) * kBufferSize, size), hostSocket);
      }
      taken += n;
      // A batch that is not full means the queue was empty a moment ago, which saves a further
      // call just to learn that.
      if (static_cast<unsigned>(n) < kBatch) break;
    }
  }
}

// The socket decides the role: probes and requests make sense only at the host's port, adverts and
// answers to a join only at the controller's. Session frames may arrive on either, as both sides
// send them.
void UdpLink::handleDatagram(const UdpAddress& from, std::span<const uint8_t> datagram, bool onHostSocket) {
  udp::FrameView f;
  if (const Fault fault = udp::parseFrame(datagram, f); fault != Fault::None) return drop(fault);
  switch (f.kind) {
    case FrameKind::Probe: return onHostSocket ? onProbe(from, f) : drop(Fault::Unexpected);
    case FrameKind::Request: return onHostSocket ? onRequest(from, f) : drop(Fault::Unexpected);
    case FrameKind::Advert: return onHostSocket ? drop(Fault::Unexpected) : onAdvert(from, f);
    case FrameKind::Accept: return onHostSocket ? drop(Fault::Unexpected) : onAccept(from, f);
    case FrameKind::Reject: return onHostSocket ? drop(Fault::Unexpected) : onReject(from, f);
    case FrameKind::Data:
    case FrameKind::KeepAlive:
    case FrameKind::Bye: return onSession(from, f);
  }
}

void UdpLink::onProbe(const UdpAddress& from, const udp::FrameView& f) {
  PayloadReader r(f.payload);
  const auto service = r.text();
  if (!service) return drop(Fault::BadPayload);
  if (*service != settings_.serviceId) return drop(Fault::WrongService);
  // A good probe to a host that is not advertising gets no answer and is not counted as a bad
  // datagram.
  if (!advertising_) return;
  send(from, FrameWriter(FrameKind::Advert, 0).text(settings_.serviceId).text(localId_).text(advertisedName_).data(), true);
}

// The controller repeats its request until it is answered, so repeats are sorted out before
// anything new is made: one already accepted gets its accept again, one still pending is left
// alone. Both checks come before the one for advertising, so a join accepted just before
// advertising stopped can still complete.
void UdpLink::onRequest(const UdpAddress& from, const udp::FrameView& f) {
  PayloadReader r(f.payload);
  const auto service = r.text();
  const auto name = r.text();
  if (!service || !name) return drop(Fault::BadPayload);
  if (*service != settings_.serviceId) return drop(Fault::WrongService);
  // A request sent again because our accept was lost gets the same accept.
  if (Peer* peer = peerAt(from); peer && peer->viaHostSocket && peer->joinNonce == f.token) {
    send(from, peer->acceptFrame, true);
    return;
  }
  for (const auto& [id, p] : pending_)
    if (p.address == from && p.nonce == f.token) return;  // still waiting for the game's answer
  if (!advertising_) {
    send(from, FrameWriter(FrameKind::Reject, f.token).text(localId_).data(), true);
    return;
  }
  // A new request from an address that is connected: that controller joins afresh.
  if (Peer* peer = peerAt(from); peer && peer->viaHostSocket) dropPeer(peer->id, false, true);
  // Once 32 requests wait, a further one is dropped without a Reject, so the controller's next try
  // can still get in if a place has become free.
  if (pending_.size() >= kMaxPending) return drop(Fault::Unexpected);
  Pending p{newEndpointId(), sanitizeDeviceName(*name), from, f.token, clock_()};
  pending_[p.id] = p;
  // Given the local p and not the map's entry, because the game may accept within this callback,
  // which erases that entry.
  if (requestCallback_) requestCallback_(p.id, p.name, Bytes(r.rest().begin(), r.rest().end()));
}

void UdpLink::onAdvert(const UdpAddress& from, const udp::FrameView& f) {
  PayloadReader r(f.payload);
  const auto service = r.text();
  const auto id = r.text();
  const auto name = r.text();
  if (!service || !id || !name || id->empty()) return drop(Fault::BadPayload);
  if (*service != settings_.serviceId) return drop(Fault::WrongService);
  if (!discovering_) return;
  // A known host keeps its first name; just its time and address are refreshed. It is reported
  // once, and again only after it was lost or discovery was started anew.
  auto [it, isNew] = found_.try_emplace(*id, FoundHost{sanitizeDeviceName(*name), from, clock_()});
  it->second.lastHeard = clock_();
  // One host may answer both the loopback and a broadcast probe; the address of its latest answer
  // is the one a join will use.
  it->second.address = from;
  if (isNew && discoveryListener_) discoveryListener_->onEndpointFound(*id, it->second.name, *service);
}

void UdpLink::onAccept(const UdpAddress& from, const udp::FrameView& f) {
  PayloadReader r(f.payload);
  const auto nonce = r.u64();
  const auto hostId = r.text();
  if (!nonce || !hostId) return drop(Fault::BadPayload);
  // Here the frame's token is the new session token, and the nonce that proves which request is
  // answered sits in the payload. Both the nonce and the source address must fit the join under
  // way.
  if (!join_ || join_->address != from || join_->nonce != *nonce || f.token == 0) {
    // Our accept sent again after we took the first one: nothing new.
    if (Peer* peer = peerAt(from); peer && peer->token == f.token) return;
    return drop(Fault::WrongToken);
  }
  Peer peer;
  peer.id = *hostId;
  // If the host was lost from found_ during the join, the peer simply has no name.
  if (auto host = found_.find(*hostId); host != found_.end()) peer.name = host->second.name;
  peer.address = from;
  peer.token = f.token;
  peer.lastHeard = peer.lastSent = clock_();
  peer.listener = join_->listener;
  // An older session with this host is replaced quietly: no Bye is sent and its listener hears
  // nothing.
  dropPeer(*hostId, false, false);
  peers_[*hostId] = std::move(peer);
  // Called after the peer is stored, so the response can send to the host at once. What the reader
  // has left is the accept payload.
  finishJoin(ConnectionStatus::Accepted, *hostId, Bytes(r.rest().begin(), r.rest().end()));
}

void UdpLink::onReject(const UdpAddress& from, const udp::FrameView& f) {
  PayloadReader r(f.payload);
  const auto hostId = r.text();
  if (!hostId) return drop(Fault::BadPayload);
  // A Reject returns the join nonce as its token, so a late one for an earlier request cannot end
  // the present join.
  if (!join_ || join_->address != from || join_->nonce != f.token) return drop(Fault::WrongToken);
  finishJoin(ConnectionStatus::Rejected, join_->hostId, {});
}

void UdpLink::onSession(const UdpAddress& from, const udp::FrameView& f) {
  Peer* peer = peerAt(from);
  if (!peer) return drop(Fault::UnknownSource);
  if (peer->token != f.token) return drop(Fault::WrongToken);
  // Refreshed only after address and token both matched, so stray datagrams do not keep a silent
  // peer connected.
  peer->lastHeard = clock_();
  if (f.kind == FrameKind::Bye) return dropPeer(peer->id, false, true);
  if (f.kind == FrameKind::Data && peer->listener) {
    // The listener may disconnect this peer; keep what it needs.
    auto listener = peer->listener;
    const std::string id = peer->id;
    received_.assign(f.payload.begin(), f.payload.end());  // one buffer, not one per datagram
    // The peer may be erased by the time this returns, so nothing after it may use the pointer.
    listener->onMessageReceived(id, received_, false);
  }
}

void UdpLink::finishJoin(ConnectionStatus status, const std::string& hostId, const udp::Bytes& payload) {
  if (!join_) return;
  Join j = std::move(*join_);
  // Emptied before the response runs, so a response that starts another join finds none in
  // progress.
  join_.reset();
  if (j.response) j.response({status, j.localClientId, hostId, payload});
}

void UdpLink::runTimers() {
  const double now = clock_();
  // The first try goes out at once, as lastSent starts far in the past. With the defaults, tries
  // go out at 0, 0.5, 1, 1.5, 2 and 2.5 s, and the join times out at 3 s.
  if (join_ && now - join_->lastSent >= settings_.joinRetryInterval) {
    if (join_->tries >= settings_.joinTries) {
      finishJoin(ConnectionStatus::ErrorTimeout, join_->hostId, {});
    } else {
      ++join_->tries;
      join_->lastSent = now;
      send(join_->address, join_->request, false);
    }
  }
  // Ids are collected first, because dropPeer erases from peers_ and its listener may disconnect
  // others, which would break the loop over the map. An id that is gone by then is ignored by
  // dropPeer.
  std::vector<std::string> silent;
  for (auto& [id, peer] : peers_) {
    if (now - peer.lastHeard >= settings_.silenceTimeout) silent.push_back(id);
    else if (now - peer.lastSent >= settings_.keepAliveInterval) {
      send(peer.address, FrameWriter(FrameKind::KeepAlive, peer.token).data(), peer.viaHostSocket);
      peer.lastSent = now;
    }
  }
  for (const auto& id : silent) {
    log::info("link: ", id, " has gone silent; disconnected");
    dropPeer(id, true, true);
  }
  // The time runs from the first request, as repeats do not refresh it. The controller is not
  // told; an accept that comes later finds no entry and does nothing but log.
  for (auto it = pending_.begin(); it != pending_.end();)
    it = now - it->second.since >= settings_.silenceTimeout ? pending_.erase(it) : std::next(it);
  // Found hosts age only while discovery runs, so those known when it stops stay joinable.
  if (!discovering_) return;
  if (now - lastProbe_ >= settings_.probeInterval) {
    lastProbe_ = now;
    probe();
  }
  // With the defaults, a host heard at 0 s that misses the probes at 1, 2 and 3 s is lost at 3.5
  // s.
  std::vector<std::string> lost;
  for (const auto& [id, host] : found_)
    if (now - host.lastHeard >= settings_.hostLostAfter) lost.push_back(id);
  for (const auto& id : lost) {
    found_.erase(id);
    if (discoveryListener_) discoveryListener_->onEndpointLost(id);
  }
}

void UdpLink::probe() {
  const auto datagram = FrameWriter(FrameKind::Probe, 0).text(settings_.serviceId).data();
  // Sent from the client socket, so the adverts come back to it, where handleDatagram accepts
  // them. The interfaces are read again for each probe, so a network that comes up during the
  // search is included.
  for (uint32_t ip : probeTargets(settings_.probeBroadcast)) send({ip, settings_.port}, datagram, false);
}

std::optional<UdpLink::PeerFacts> UdpLink::peerFacts(const std::string& endpointId) const {
  auto it = peers_.find(endpointId);
  if (it == peers_.end()) return std::nullopt;
  return PeerFacts{it->second.address, it->second.token};
}

}  // namespace vx::sdk
