// The controller link against raw UDP, side by side in one run, on loopback.
//   bench_link --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// RawUdpOneWay: one byte from one socket to another, received by a non-blocking poll loop.
// LinkPressToSlot: a phone's fire press framed and sent by its link, received by the host's
//   link poll and applied to the slot by NWInfo; the same poll loop waits for the slot. One
//   host poll applies every press that has arrived, so a press that is in before a frame starts
//   is applied in that frame. Goal: at most 2x RawUdpOneWay. "p50_us" and "p99_us": the median
//   and 99th percentile of the presses.
// PadPressToSlot: the same press from a phone's browser: a binary WebSocket message from a
//   client on loopback to the pad server, through the same accept and listener to the slot.
//   Goal: at most 2x LinkPressToSlot. The server's message rate limit is lifted here: it is
//   not what is measured.
// PadLevelFrameUnderFlood: one frame of level 1 hosted for phones while one joined page floods
//   messages (text, too long, past the rate) and new connections pile up; "max_us" is the
//   slowest frame. Goal: every frame under the 33 ms budget.
// HostHandle10000: the host's own cost for 10,000 presses and releases (frame checks, token,
//   message handling, slot), without the kernel. Goal: at most 2 ms.
// HostReceive10000: the same through the host's socket (kernel receive included), sent in
//   batches the socket buffer holds; RawUdpReceive10000 is the kernel's part of it alone.
// LevelFrameUnderFlood: one frame of level 1 of set 1 hosted for phones while junk and forged
//   datagrams fill the host's socket before every frame; "max_us" is the slowest frame.
//   Goal: every frame under the 33 ms budget.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <algorithm>
#include <chrono>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/Game.h"
#include "game/scenes/LevelRun.h"
#include "engine/sdk/LinkService.h"
#include "engine/sdk/pad/PadLink.h"
#include "engine/sdk/udp/UdpLink.h"
#include "tests/engine/sdk/PadClient.h"
#include "game/vcont2/NWInfo.h"
#include "game/vcont2/VController.h"

using namespace vx::sdk;
using vcont2::NWInfo;
using vcont2::VController;

namespace {

UdpLinkSettings loopbackSettings(uint16_t port) {
  UdpLinkSettings s;
  s.port = port;
  s.serviceId = "bench.link";
  s.probeBroadcast = false;
  return s;
}

struct NullListener : MessageListener, DiscoveryListener {
  std::string host;
  bool accepted = false;
  void onMessageReceived(const std::string&, const Bytes&, bool) override {}
  void onRemoteEndpointDisconnected(const std::string&) override {}
  void onEndpointFound(const std::string& id, const std::string&, const std::string&) override { host = id; }
  void onEndpointLost(const std::string&) override {}
};

// `link` becomes the world's link, and NWInfo advertises on it with the slot count at 0.
void advertiseOn(vx::World& world, std::unique_ptr<NearbyLink> link) {
  world.addService(std::make_unique<LinkService>(std::move(link)));
  NWInfo::m_siConnCount = 0;
  NWInfo::init(world);
  NWInfo::instance->StartServer();
  NWInfo::instance->Advertise();
}

// A host world with NWInfo advertising on a free loopback port, and one phone joined to it.
struct LinkPair {
  vx::Context context;  // before the world: it outlives it
  std::unique_ptr<vx::World> world = std::make_unique<vx::World>(context);
  UdpLink* host = nullptr;
  std::unique_ptr<UdpLink> phone;
  std::shared_ptr<NullListener> phoneSide = std::make_shared<NullListener>();

  LinkPair() {
    vx::log::setLevel(vx::log::Level::Error);
    vx::log::setQuiet(true);
    auto link = std::make_unique<UdpLink>(loopbackSettings(0));
    host = link.get();
    advertiseOn(*world, std::move(link));
    world->stepFrames(1);
    phone = std::make_unique<UdpLink>(loopbackSettings(host->hostPort()));
    phone->initialize({});
    phone->startDiscovery("bench.link", 0, phoneSide);
    for (int i = 0; i < 2000 && phoneSide->host.empty(); ++i) pollBoth();
    phone->sendConnectionRequest("bench phone", phoneSide->host, {0},
                                 [this](const ConnectionResponse& r) { phoneSide->accepted = r.status == ConnectionStatus::Accepted; },
                                 phoneSide);
    for (int i = 0; i < 2000 && !phoneSide->accepted; ++i) pollBoth();
    phone->stopDiscovery("bench.link");
  }
  void pollBoth() {
    host->poll();
    phone->poll();
    usleep(100);
  }
  bool ready() const { return phoneSide->accepted; }
  std::string phoneId() const { return NWInfo::instance->DictFromIdIndex.begin()->first; }
};

// Per-press times of a run, reported as counters: the median and the 99th percentile.
class PressTimes {
 public:
  void start() { t0_ = std::chrono::steady_clock::now(); }
  void stop() { us_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0_).count()); }
  void report(benchmark::State& state) {
    if (us_.empty()) return;
    std::sort(us_.begin(), us_.end());
    state.counters["p50_us"] = us_[us_.size() / 2];
    state.counters["p99_us"] = us_[std::min(us_.size() - 1, us_.size() * 99 / 100)];
  }

 private:
  std::chrono::steady_clock::time_point t0_;
  std::vector<double> us_;
};

// A host world whose link takes phones' browsers too, advertising on free loopback ports, and
// one page joined to it.
struct PadPair {
  vx::Context context;
  std::unique_ptr<vx::World> world = std::make_unique<vx::World>(context);
  PadLink* host = nullptr;
  std::unique_ptr<pad_test::PadClient> page;

  explicit PadPair(double messagesPerSecond) {
    vx::log::setLevel(vx::log::Level::Error);
    vx::log::setQuiet(true);
    PadServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    s.messagesPerSecond = messagesPerSecond;
    auto link = std::make_unique<PadLink>(std::make_unique<UdpLink>(loopbackSettings(0)), s);
    host = link.get();
    advertiseOn(*world, std::move(link));
    world->stepFrames(1);
    page = std::make_unique<pad_test::PadClient>([this] { host->poll(); });
    page->connect(host->server().port(), "/ws?code=" + host->code());
    page->read();  // the greeting
  }
  bool ready() const { return page->open && !NWInfo::instance->DictFromIdIndex.empty(); }
};

// Level 1 of set 1 running on a host whose link advertises for phones.
struct HostedLevel {
  vx::Context context;
  std::unique_ptr<vx::World> world;
  NearbyLink* link = nullptr;

  explicit HostedLevel(std::unique_ptr<NearbyLink> owned) {
    vx::log::setLevel(vx::log::Level::Error);
    vx::log::setQuiet(true);
    context.assets().setRoot(VX_BENCH_ASSET_DIR);
    world = std::make_unique<vx::World>(context, 3);
    link = owned.get();
    game::registerContent(*world);
    advertiseOn(*world, std::move(owned));
    LevelRunRequest request;
    request.levelSet = 1;
    request.level = 1;
    LevelRun(*world, request).start();
    world->stepFrames(3);
  }
};

void RawUdpOneWay(benchmark::State& state) {
  const int a = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0), b = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(b, reinterpret_cast<sockaddr*>(&to), sizeof to);
  socklen_t n = sizeof to;
  ::getsockname(b, reinterpret_cast<sockaddr*>(&to), &n);
  uint8_t byte = 2, in[64];
  for (auto _ : state) {
    ::sendto(a, &byte, 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    while (::recv(b, in, sizeof in, 0) < 0) {
    }
  }
  ::close(a);
  ::close(b);
}
BENCHMARK(RawUdpOneWay);

void LinkPressToSlot(benchmark::State& state) {
  LinkPair pair;
  if (!pair.ready()) return state.SkipWithError("the phone did not join");
  bool press = true;
  PressTimes times;
  for (auto _ : state) {
    times.start();
    pair.phone->sendUnreliable({pair.phoneSide->host}, {static_cast<uint8_t>(press ? 2 : 10)});
    while (VController::Fire[0] != press) pair.host->poll();
    times.stop();
    press = !press;
  }
  times.report(state);
}
BENCHMARK(LinkPressToSlot);

void PadPressToSlot(benchmark::State& state) {
  PadPair pair(1e12);
  if (!pair.ready()) return state.SkipWithError("the page did not join");
  bool press = true;
  PressTimes times;
  for (auto _ : state) {
    times.start();
    pair.page->send({static_cast<uint8_t>(press ? 2 : 10)});
    while (VController::Fire[0] != press) pair.host->poll();
    times.stop();
    press = !press;
  }
  times.report(state);
}
BENCHMARK(PadPressToSlot);

void HostHandle10000(benchmark::State& state) {
  LinkPair pair;
  if (!pair.ready()) return state.SkipWithError("the phone did not join");
  const auto facts = pair.host->peerFacts(pair.phoneId());
  const auto press = udp::FrameWriter(udp::FrameKind::Data, facts->token).bytes(Bytes{2}).data();
  const auto release = udp::FrameWriter(udp::FrameKind::Data, facts->token).bytes(Bytes{10}).data();
  for (auto _ : state)
    for (int i = 0; i < 10000; ++i) pair.host->handleDatagram(facts->address, i % 2 ? release : press, true);
  benchmark::DoNotOptimize(VController::Fire[0]);
}
BENCHMARK(HostHandle10000)->Unit(benchmark::kMillisecond);

void HostReceive10000(benchmark::State& state) {
  LinkPair pair;
  if (!pair.ready()) return state.SkipWithError("the phone did not join");
  constexpr int kBatch = 200;  // fits a default socket receive buffer
  for (auto _ : state) {
    for (int sent = 0; sent < 10000; sent += kBatch) {
      state.PauseTiming();
      for (int i = 0; i < kBatch; ++i) pair.phone->sendUnreliable({pair.phoneSide->host}, {static_cast<uint8_t>(i % 2 ? 10 : 2)});
      state.ResumeTiming();
      pair.host->poll();
    }
  }
}
BENCHMARK(HostReceive10000)->Unit(benchmark::kMillisecond);

// What the kernel alone costs for HostReceive10000's datagrams: the same batches drained with
// the same batched receive, nothing done with them.
void RawUdpReceive10000(benchmark::State& state) {
  const int a = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0), b = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(b, reinterpret_cast<sockaddr*>(&to), sizeof to);
  socklen_t n = sizeof to;
  ::getsockname(b, reinterpret_cast<sockaddr*>(&to), &n);
  const auto datagram = udp::FrameWriter(udp::FrameKind::Data, 1).bytes(Bytes{2}).data();
  constexpr int kBatch = 200;
  static uint8_t buffers[64][2048];
  iovec iov[64];
  mmsghdr messages[64];
  for (auto _ : state) {
    for (int sent = 0; sent < 10000; sent += kBatch) {
      state.PauseTiming();
      for (int i = 0; i < kBatch; ++i) ::sendto(a, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
      state.ResumeTiming();
      for (;;) {
        for (int i = 0; i < 64; ++i) {
          iov[i] = {buffers[i], sizeof buffers[i]};
          messages[i] = {};
          messages[i].msg_hdr.msg_iov = &iov[i];
          messages[i].msg_hdr.msg_iovlen = 1;
        }
        if (::recvmmsg(b, messages, 64, MSG_DONTWAIT, nullptr) < 64) break;
      }
    }
  }
  ::close(a);
  ::close(b);
}
BENCHMARK(RawUdpReceive10000)->Unit(benchmark::kMillisecond);

void LevelFrameUnderFlood(benchmark::State& state) {
  HostedLevel level(std::make_unique<UdpLink>(loopbackSettings(0)));
  auto* host = static_cast<UdpLink*>(level.link);
  vx::World& world = *level.world;
  const int attacker = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(host->hostPort());
  const auto forged = udp::FrameWriter(udp::FrameKind::Data, 12345).bytes(Bytes{2}).data();
  const std::vector<uint8_t> junk(40, 0x5A);
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 2000; ++i) {  // more than the socket holds: it is full at every frame
      const auto& d = i % 2 ? forged : junk;
      ::sendto(attacker, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    world.step(1.0f / 30);
    slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  ::close(attacker);
  state.counters["max_us"] = slowest;
  state.counters["dropped"] = static_cast<double>(host->droppedTotal());
}
BENCHMARK(LevelFrameUnderFlood)->Unit(benchmark::kMicrosecond)->Iterations(300);

void PadLevelFrameUnderFlood(benchmark::State& state) {
  PadServerSettings s;
  s.port = 0;
  s.loopbackOnly = true;
  s.pageFolder = std::string(VX_BENCH_ASSET_DIR) + "/pad";
  HostedLevel level(std::make_unique<PadLink>(std::make_unique<UdpLink>(loopbackSettings(0)), s));
  auto* host = static_cast<PadLink*>(level.link);
  vx::World& world = *level.world;
  pad_test::PadClient page([&] { world.step(1.0f / 30); });
  page.connect(host->server().port(), "/ws?code=" + host->code());
  if (!page.open) return state.SkipWithError("the page did not join");
  std::vector<int> crowd;  // connections that never send a request
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(host->server().port());
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 300; ++i) page.send({static_cast<uint8_t>(i % 2 ? 10 : 2)});
    page.sendText("junk");
    page.send(Bytes(8, 7));
    if (crowd.size() < 200) {
      const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&to), sizeof to);
      crowd.push_back(c);
    }
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    world.step(1.0f / 30);
    slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  for (int c : crowd) ::close(c);
  state.counters["max_us"] = slowest;
  state.counters["refused"] = static_cast<double>(host->server().refused(PadServer::Refusal::Flood) +
                                                  host->server().refused(PadServer::Refusal::Text) +
                                                  host->server().refused(PadServer::Refusal::TooManyConnections));
}
BENCHMARK(PadLevelFrameUnderFlood)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
