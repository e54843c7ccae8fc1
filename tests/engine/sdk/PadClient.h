#pragma once
// A phone's browser as the tests see it: an HTTP and WebSocket client on loopback, made of
// Boost.Beast like the server. Sends are immediate; anything that waits for the host pumps
// both the host (its poll) and this client on the test's thread, bounded in time.
#include <utility>  // before Asio: its coroutine header uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pad_test {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Bytes = std::vector<uint8_t>;

// Runs `poll` (the host) and the client's `io` until `done` or `seconds` pass.
inline bool pump(const std::function<void()>& poll, net::io_context& io, const std::function<bool()>& done, double seconds = 5) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    poll();
    io.restart();
    io.poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

// GET (or another method) of `target`; the status, or 0 when no answer came.
inline int httpStatus(const std::function<void()>& poll, uint16_t port, const std::string& target,
                      http::verb method = http::verb::get, std::string* body = nullptr) {
  net::io_context io;
  beast::tcp_stream stream(io);
  beast::flat_buffer buffer;
  http::request<http::empty_body> request{method, target, 11};
  request.set(http::field::host, "127.0.0.1");
  http::response_parser<http::string_body> response;
  response.skip(method == http::verb::head);  // a HEAD answer has no body after its header
  bool finished = false;
  stream.async_connect(tcp::endpoint(net::ip::address_v4::loopback(), port), [&](beast::error_code ec) {
    if (ec) return void(finished = true);
    http::async_write(stream, request, [&](beast::error_code ec2, size_t) {
      if (ec2) return void(finished = true);
      http::async_read(stream, buffer, response, [&](beast::error_code, size_t) { finished = true; });
    });
  });
  pump(poll, io, [&] { return finished; });
  if (body) *body = response.get().body();
  return finished ? response.get().result_int() : 0;
}

struct PadClient {
  net::io_context io;
  websocket::stream<beast::tcp_stream> ws{io};
  std::function<void()> poll;
  bool open = false;

  explicit PadClient(std::function<void()> hostPoll) : poll(std::move(hostPoll)) {}

  // 101 when the WebSocket opened; else the HTTP status the host answered with (0: none).
  int connect(uint16_t port, const std::string& target) {
    websocket::response_type response;
    bool finished = false;
    beast::get_lowest_layer(ws).async_connect(tcp::endpoint(net::ip::address_v4::loopback(), port), [&](beast::error_code ec) {
      if (ec) return void(finished = true);
      // As a phone's browser does: each press goes out at once, not held back for the last one's answer.
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
      ws.async_handshake(response, "127.0.0.1", target, [&](beast::error_code ec2) {
        open = !ec2;
        finished = true;
      });
    });
    pump(poll, io, [&] { return finished; });
    ws.binary(true);
    return open ? 101 : response.result_int();
  }

  void send(const Bytes& bytes) {
    ws.text(false);
    beast::error_code ec;
    ws.write(net::buffer(bytes), ec);
  }
  void sendText(const std::string& text) {
    ws.text(true);
    beast::error_code ec;
    ws.write(net::buffer(text), ec);
    ws.text(false);
  }
  // One message in two frames.
  void sendFragmented(const Bytes& first, const Bytes& second) {
    ws.text(false);
    beast::error_code ec;
    ws.write_some(false, net::buffer(first), ec);
    ws.write_some(true, net::buffer(second), ec);
  }

  struct Message {
    bool text = false;
    std::string data;
    Bytes bytes() const { return Bytes(data.begin(), data.end()); }
  };
  // The next message from the host, or none within `seconds` (or when the connection ended).
  std::optional<Message> read(double seconds = 3) {
    beast::flat_buffer buffer;
    bool finished = false;
    beast::error_code error;
    ws.async_read(buffer, [&](beast::error_code ec, size_t) {
      error = ec;
      finished = true;
    });
    if (!pump(poll, io, [&] { return finished; }, seconds)) {
      beast::get_lowest_layer(ws).cancel();
      pump(poll, io, [&] { return finished; }, 1);
      return std::nullopt;
    }
    if (error) {
      open = false;
      return std::nullopt;
    }
    return Message{ws.got_text(), beast::buffers_to_string(buffer.data())};
  }
  // The connection ended (the host closed it) within `seconds`.
  bool closedByHost(double seconds = 3) {
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
         open && std::chrono::steady_clock::now() < until;)
      read(seconds);
    return !open;
  }

  void close() {
    bool finished = false;
    ws.async_close(websocket::close_code::normal, [&](beast::error_code) { finished = true; });
    pump(poll, io, [&] { return finished; }, 2);
    open = false;
  }
};

}  // namespace pad_test
