/*
 * Serves a folder of page files over HTTP and turns admitted /ws requests into WebSocket sessions,
 * with Asio handlers run by poll(). acceptNext() makes an HttpSession per connection; its onRead()
 * answers from the files held in memory or hands the stream to a WsSession, which then owns the
 * reading, the send queue and the idle check. Sessions stay alive through the shared pointers
 * their pending handlers hold, and Impl::sockets adds one for each open WebSocket. A
 * ConnectionSlot travels with the connection, so both kinds count towards one limit. Impl must
 * outlive the sessions, which refer to it.
 */
#include "engine/sdk/pad/PadServer.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <utility>  // before Asio: its coroutine header uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace vx::sdk {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Refusal = PadServer::Refusal;

namespace {

constexpr size_t kMaxQueuedSends = 64;
constexpr unsigned kRequestHeaderLimit = 4096;
constexpr unsigned kRequestBodyLimit = 1024;
constexpr size_t kMaxPageFileBytes = 1 << 20;
constexpr double kSweepSeconds = 0.25;  // how often silent WebSockets are looked for

double seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// reply() also sends nosniff, so a browser will not run a script or apply a stylesheet under a
// wrong type; a new kind of page file needs its line here. Extensions are compared
// case-sensitively.
std::string contentType(const std::filesystem::path& file) {
  const auto ext = file.extension().string();
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".js") return "text/javascript; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".png") return "image/png";
  if (ext == ".json" || ext == ".webmanifest") return "application/json";
  return "application/octet-stream";
}

// Only plain names: the files of the folder itself, nothing below or above it.
bool servableName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

struct PageFile {
  std::string type, body;
};

struct WsSession;

}  // namespace

struct PadServer::Impl {
  PadServer& owner;
  Callbacks callbacks;
  std::map<std::string, PageFile> files;  // "/pad.js" -> its type and bytes; "/" is index.html
  std::unique_ptr<net::io_context> io = std::make_unique<net::io_context>();
  std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
  std::map<SessionId, std::shared_ptr<WsSession>> sockets;
  size_t connections = 0;
  SessionId nextId = 1;
  bool closing = false;
  double lastSweep = 0;

  Impl(PadServer& o, Callbacks c) : owner(o), callbacks(std::move(c)) {}
  ~Impl() {
    // The order counts. Acceptors and sockets belong to the io_context and go before it, and the
    // sessions destroyed with its queued handlers still decrement connections, so io is reset here
    // while that member exists.
    closing = true;
    acceptors.clear();
    sockets.clear();
    io.reset();  // drops the handlers still queued, and with them the last sessions
  }
  const PadServerSettings& settings() const { return owner.settings_; }
  void refuse(Refusal r) { owner.refuse(r); }
  void acceptNext(tcp::acceptor* acceptor);
  void loadFiles();
};

namespace {

// Held by a connection while it is open; the server counts them.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(PadServer::Impl& s) : s_(&s) { ++s_->connections; }
  // The moved-from slot holds null and its destructor counts nothing, so a connection that changes
  // from HTTP to WebSocket stays counted once.
  ConnectionSlot(ConnectionSlot&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;
  ~ConnectionSlot() {
    if (s_) --s_->connections;
  }

 private:
  PadServer::Impl* s_;
};

// One open WebSocket: binary messages in, a queue of messages out.
struct WsSession : std::enable_shared_from_this<WsSession> {
  PadServer::Impl& s;
  ConnectionSlot slot;
  websocket::stream<beast::tcp_stream> ws;
  beast::flat_buffer in;
  std::string target, peer;
  PadServer::SessionId id = 0;
  int pieces = 0;  // reads that made up the message so far
  double tokens, lastRefill, lastHeard;
  struct Out {
    std::vector<uint8_t> bytes;
    bool text = false, ping = false;
  };
  std::deque<Out> out;
  bool writing = false, closeAfterWrite = false, closed = false, pinged = false;

  WsSession(PadServer::Impl& server, ConnectionSlot&& held, beast::tcp_stream&& stream, std::string t, std::string p)
      : s(server), slot(std::move(held)), ws(std::move(stream)), target(std::move(t)), peer(std::move(p)),
        tokens(server.settings().messagesPerSecond), lastRefill(seconds()), lastHeard(lastRefill) {}

  void accept(http::request<http::string_body> request) {
    // The stream still carries the HTTP request deadline; left on, it would cut the WebSocket a
    // few seconds after it opened.
    beast::get_lowest_layer(ws).expires_never();
    // Silence is watched by the server's sweep (keepAlive), not by a timer re-armed at every
    // message: a message then costs no timer call.
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = std::chrono::seconds(5);
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws.set_option(timeout);
    // Pings and pongs do not reach onRead(), so a page that only answers pings is kept alive from
    // here. Beast calls this only during a read, one reason why read() is issued again after each
    // message.
    ws.control_callback([this](websocket::frame_type, beast::string_view) { lastHeard = seconds(); });
    ws.read_message_max(s.settings().maxMessageBytes);
    ws.binary(true);
    ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) { self->onAccepted(ec); });
  }

  void onAccepted(beast::error_code ec) {
    if (ec) return;
    id = s.nextId++;
    // Registered before the callback, because opened may already send to this id. Ids start at 1
    // and are not reused, so a stale id cannot reach a newer page.
    s.sockets[id] = shared_from_this();
    if (s.callbacks.opened) s.callbacks.opened(id, target, peer);
    read();
  }

  void read() {
    ws.async_read_some(in, 64, [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
  }

  bool withinRate(double now) {
    const double rate = s.settings().messagesPerSecond;
    // A token bucket that starts full: at a rate of 120, an empty bucket gains 6 tokens in 0.05 s,
    // and a long pause saves up no more than 120. A refused message takes no token.
    tokens = std::min(rate, tokens + (now - lastRefill) * rate);
    lastRefill = now;
    if (tokens < 1) return false;
    tokens -= 1;
    return true;
  }

  void onRead(beast::error_code ec) {
    if (ec) return finish(ec);
    const double now = seconds();
    lastHeard = now;
    ++pieces;
    if (!ws.is_message_done()) return read();
    const auto data = in.data();
    const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(data.data()), data.size());
    // pieces counts the reads a message took; more than one counts as Fragmented and the message
    // is dropped. The chain stops at its first match, so dropped fragments and text use no tokens.
    if (pieces > 1) s.refuse(Refusal::Fragmented);
    else if (ws.got_text()) s.refuse(Refusal::Text);
    else if (!withinRate(now)) s.refuse(Refusal::Flood);
    else if (s.callbacks.message) s.callbacks.message(id, bytes);
    pieces = 0;
    // bytes points into this buffer, so it is emptied only after the callback; a receiver that
    // needs the data later has to copy it.
    in.consume(in.size());
    if (!closed) read();
  }

  void finish(beast::error_code ec) {
    // Over the limit Beast fails the read, so a message too long ends the session, unlike the
    // refusals in onRead(), which only drop the message.
    if (ec == websocket::error::message_too_big) s.refuse(Refusal::TooLong);
    if (closed) return;
    closed = true;
    if (s.closing) return;
    auto self = shared_from_this();
    // Erased before the callback, so sessionCount() no longer includes it there; self keeps the
    // object alive once the map's pointer is gone.
    s.sockets.erase(id);
    if (s.callbacks.closed) s.callbacks.closed(id);
  }

  void send(std::span<const uint8_t> bytes, bool text) {
    if (closed || out.size() >= kMaxQueuedSends) return;
    out.push_back({{bytes.begin(), bytes.end()}, text, false});
    if (!writing) writeNext();
  }

  // Pinged after half the idle time without a word, closed after all of it: a phone that
  // left the network is let go as one that closed its page.
  void keepAlive(double now) {
    // With idleSeconds at 5, a ping is due at 2.5 s of silence and the close at 5 s; each happens
    // at the first sweep after that moment.
    const double silent = now - lastHeard, idle = s.settings().idleSeconds;
    if (silent >= idle) {
      beast::error_code ignored;
      // Closing makes the pending read fail, and finish() runs from a later handler; the map that
      // poll() is walking is not changed here.
      beast::get_lowest_layer(ws).socket().close(ignored);
    } else if (silent >= idle / 2 && !pinged && !closed && out.size() < kMaxQueuedSends) {
      pinged = true;
      out.push_back({{}, false, true});
      if (!writing) writeNext();
    }
    if (silent < idle / 2) pinged = false;
  }

  void writeNext() {
    if (out.empty()) {
      if (closeAfterWrite) close();
      return;
    }
    writing = true;
    // The front entry stays in the queue until its write ends, since Beast reads from its bytes
    // meanwhile; a deque leaves it in place when send() appends. writing keeps it to one operation
    // at a time.
    auto done = [self = shared_from_this()](beast::error_code ec, size_t = 0) {
      self->writing = false;
      self->out.pop_front();
      if (!ec) self->writeNext();
    };
    if (out.front().ping) return ws.async_ping({}, [done](beast::error_code ec) { done(ec); });
    ws.text(out.front().text);
    ws.async_write(net::buffer(out.front().bytes), done);
  }

  void close() {
    // A close asked for during a write waits until the queue is drained, so messages already
    // queued still go out first.
    if (writing) {
      closeAfterWrite = true;
      return;
    }
    ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws).socket().close(ignored);
    });
  }
};

// One HTTP connection: the page's files, or the upgrade to a WebSocket at /ws.
struct HttpSession : std::enable_shared_from_this<HttpSession> {
  PadServer::Impl& s;
  std::optional<ConnectionSlot> slot;
  beast::tcp_stream stream;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  http::response<http::string_body> response;
  std::string peer;

  HttpSession(PadServer::Impl& server, tcp::socket socket) : s(server), slot(std::in_place, server), stream(std::move(socket)) {
    beast::error_code ec;
    const auto remote = stream.socket().remote_endpoint(ec);
    peer = ec ? std::string("?") : remote.address().to_string();
    // The host's few small messages (the greeting, the player, pings) go out at once.
    stream.socket().set_option(tcp::no_delay(true), ec);
  }

  void read() {
    // A Beast parser handles a single message, so each request on a kept-alive connection gets a
    // new one; buffer stays, as it may hold the start of the next request.
    parser.emplace();
    parser->header_limit(kRequestHeaderLimit);
    parser->body_limit(kRequestBodyLimit);
    // The deadline is not renewed before the next read(), so it covers the wait for a request, its
    // arrival and the reply together.
    stream.expires_after(std::chrono::milliseconds(static_cast<int64_t>(s.settings().requestSeconds * 1000)));
    http::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
  }

  void onRead(beast::error_code ec) {
    // Returning without a new operation drops the last shared pointer, which closes the socket and
    // frees the slot.
    if (ec) return;
    auto request = parser->release();
    const std::string target(request.target());
    // The query is cut off for the lookup, so "/?code=K7Q2XM" finds "/"; without a '?' find()
    // gives npos and the target stays whole.
    const std::string path = target.substr(0, target.find('?'));
    if (websocket::is_upgrade(request) && path == "/ws") {
      if (s.callbacks.admit && s.callbacks.admit(target)) {
        auto ws = std::make_shared<WsSession>(s, std::move(*slot), std::move(stream), target, peer);
        slot.reset();
        ws->accept(std::move(request));
        return;
      }
      s.refuse(Refusal::BadCode);
      return reply(request, http::status::forbidden, "text/plain", "This pad's code is not the one on the game's screen.\n");
    }
    auto file = s.files.find(path);
    const bool readable = request.method() == http::verb::get || request.method() == http::verb::head;
    if (file == s.files.end() || !readable) {
      s.refuse(Refusal::NotFound);
      return reply(request, http::status::not_found, "text/plain", "Not found\n");
    }
    reply(request, http::status::ok, file->second.type, file->second.body);
  }

  void reply(const http::request<http::string_body>& request, http::status status, const std::string& type, const std::string& body) {
    // response is a member because the write continues after reply() returns; body is copied, so a
    // reload of files cannot change a reply under way.
    response = {status, request.version()};
    response.set(http::field::server, "Varnox 2D");
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.keep_alive(request.keep_alive() && status == http::status::ok);
    if (request.method() != http::verb::head) response.body() = body;
    response.prepare_payload();
    // HEAD sends no body, but prepare_payload() has just set the length to 0; put back the size a
    // GET would have.
    if (request.method() == http::verb::head) response.content_length(body.size());
    http::async_write(stream, response, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (!ec && self->response.keep_alive()) return self->read();
      beast::error_code ignored;
      self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
  }
};

}  // namespace

void PadServer::Impl::acceptNext(tcp::acceptor* acceptor) {
  acceptor->async_accept([this, acceptor](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;  // stopped: the acceptor may be gone
    if (!ec) {
      if (connections >= settings().maxConnections) refuse(Refusal::TooManyConnections);  // the socket closes here
      else std::make_shared<HttpSession>(*this, std::move(socket))->read();
    }
    if (acceptor->is_open()) acceptNext(acceptor);
  });
}

void PadServer::Impl::loadFiles() {
  files.clear();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(settings().pageFolder, ec)) {
    const std::string name = entry.path().filename().string();
    // file_size() returns the largest value on error, so an entry whose size cannot be read counts
    // as too big and is skipped.
    if (!entry.is_regular_file(ec) || !servableName(name) || entry.file_size(ec) > kMaxPageFileBytes) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream body;
    body << file.rdbuf();
    files["/" + name] = {contentType(entry.path()), body.str()};
  }
  if (auto index = files.find("/index.html"); index != files.end()) files["/"] = index->second;
  if (files.empty()) log::warn("pad: no page files in ", settings().pageFolder.string());
}

const char* PadServer::refusalName(Refusal r) {
  switch (r) {
    case Refusal::TooManyConnections: return "too many connections";
    case Refusal::NotFound: return "not found";
    case Refusal::BadCode: return "wrong code";
    case Refusal::Text: return "text message";
    case Refusal::TooLong: return "too long";
    case Refusal::Fragmented: return "fragmented";
    case Refusal::Flood: return "over the rate";
    case Refusal::Count: break;
  }
  return "?";
}

namespace {

std::vector<std::string> refusalNames() {
  std::vector<std::string> names;
  // Names are in enum order because refuse() counts by the enum's value as an index; Count has to
  // stay last.
  for (size_t r = 0; r < static_cast<size_t>(Refusal::Count); ++r) names.emplace_back(PadServer::refusalName(static_cast<Refusal>(r)));
  return names;
}

}  // namespace

PadServer::PadServer(PadServerSettings settings, Callbacks callbacks)
    : settings_(std::move(settings)), impl_(std::make_unique<Impl>(*this, std::move(callbacks))),
      refusals_("pad: refused", "request(s) or message(s)", refusalNames(), settings_.logInterval) {}

PadServer::~PadServer() = default;

std::string PadServer::start() {
  if (listening()) return "";
  impl_->loadFiles();
  addresses_.clear();
  uint16_t port = settings_.port;
  auto listen = [&](const std::string& address) -> std::string {
    beast::error_code ec;
    auto acceptor = std::make_unique<tcp::acceptor>(*impl_->io);
    const tcp::endpoint at(net::ip::make_address(address, ec), port);
    if (!ec) acceptor->open(at.protocol(), ec);
    if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(at, ec);
    if (!ec) acceptor->listen(net::socket_base::max_listen_connections, ec);
    if (ec) return ec.message();
    port = acceptor->local_endpoint().port();
    impl_->acceptNext(acceptor.get());
    impl_->acceptors.push_back(std::move(acceptor));
    return "";
  };
  // Loopback first: it fixes the port when any free one was asked for.
  if (const auto error = listen("127.0.0.1"); !error.empty())
    return "The pad port " + std::to_string(settings_.port) + " cannot be used (" + error + ")";
  for (const auto& address : padListenAddresses(settings_.loopbackOnly)) {
    if (address == "127.0.0.1") continue;
    // A local address that fails is only logged and left out of addresses_; loopback alone is
    // enough for start() to succeed.
    if (const auto error = listen(address); error.empty()) addresses_.push_back(address);
    else log::warn("pad: cannot listen on ", address, ":", port, " (", error, ")");
  }
  addresses_.push_back("127.0.0.1");
  return "";
}

void PadServer::stop() {
  for (auto& a : impl_->acceptors) {
    beast::error_code ignored;
    a->close(ignored);
  }
  impl_->acceptors.clear();
}

bool PadServer::listening() const { return !impl_->acceptors.empty(); }

uint16_t PadServer::port() const {
  if (impl_->acceptors.empty()) return 0;
  beast::error_code ec;
  const auto at = impl_->acceptors.front()->local_endpoint(ec);
  return ec ? 0 : at.port();
}

void PadServer::send(SessionId id, std::span<const uint8_t> bytes, bool text) {
  if (auto it = impl_->sockets.find(id); it != impl_->sockets.end()) it->second->send(bytes, text);
}

void PadServer::close(SessionId id) {
  if (auto it = impl_->sockets.find(id); it != impl_->sockets.end()) it->second->close();
}

size_t PadServer::sessionCount() const { return impl_->sockets.size(); }

void PadServer::poll() {
  auto& io = *impl_->io;
  // An io_context that ran out of work stops itself, and poll_one() then does nothing until
  // restart().
  if (io.stopped()) io.restart();
  const double now = seconds(), until = now + settings_.pollBudgetSeconds;
  // The budget is checked between handlers: if any is ready, at least one runs at each call, and a
  // slow one can pass the limit.
  while (io.poll_one() > 0 && seconds() < until) {
  }
  if (now - impl_->lastSweep >= kSweepSeconds) {
    impl_->lastSweep = now;
    for (auto& [id, session] : impl_->sockets) session->keepAlive(now);
  }
  refusals_.flush(now);
}

bool isLocalNetworkAddress(uint32_t ip) {
  const auto in = [ip](uint32_t net, int bits) { return (ip >> (32 - bits)) == (net >> (32 - bits)); };
  return in(0x7F000000, 8) || in(0x0A000000, 8) || in(0xAC100000, 12) || in(0xC0A80000, 16) || in(0xA9FE0000, 16);
}

std::vector<std::string> padListenAddresses(bool loopbackOnly) {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (!loopbackOnly && getifaddrs(&list) == 0) {
    for (ifaddrs* i = list; i; i = i->ifa_next) {
      if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
      sockaddr_in a{};
      std::memcpy(&a, i->ifa_addr, sizeof a);
      const uint32_t ip = ntohl(a.sin_addr.s_addr);
      if (!isLocalNetworkAddress(ip)) continue;
      out.push_back(net::ip::address_v4(ip).to_string());
    }
    freeifaddrs(list);
  }
  out.push_back("127.0.0.1");
  return out;
}

}  // namespace vx::sdk
