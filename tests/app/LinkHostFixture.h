#pragma once
// A host copy of the game on loopback, run as a user would (--headless --realtime --phones),
// with its output kept; and a free port for it. Everything is bounded in time.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/udp/UdpLink.h"
#include "tests/app/RunProgram.h"

namespace link_host {

namespace fs = std::filesystem;

// A UDP port nobody on this machine holds right now.
inline uint16_t freePort() {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  return ntohs(a.sin_port);
}

// Only loopback: probes never go to a broadcast address.
inline vx::sdk::UdpLinkSettings loopbackSettings(uint16_t port) {
  vx::sdk::UdpLinkSettings s;
  s.port = port;
  s.serviceId = "net.varnox2d.game";
  s.probeBroadcast = false;
  return s;
}

// Polls `link` every few milliseconds until `done` or `seconds` have passed.
inline bool pollUntil(vx::sdk::NearbyLink& link, const std::function<bool()>& done, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    link.poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The last line of a run's output that is a JSON object.
inline nlohmann::json lastJson(const std::string& output) {
  nlohmann::json found;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    if (!line.empty() && line[0] == '{') {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded()) found = j;
    }
    start = end + 1;
  }
  return found;
}

struct HostCopy {
  std::future<testing_support::ProgramRun> run;
  static HostCopy start(std::vector<std::string> args) {
    HostCopy h;
    h.run = std::async(std::launch::async, [args] { return testing_support::runProgram(VX_GAME_BINARY, args); });
    return h;
  }
};

}  // namespace link_host
