// A host copy in a level with phones as controllers, flooded with junk and forged datagrams
// at its link port while one phone stays connected: nothing moves, nothing crashes, the phone
// stays, and the bad datagrams are summed up in the log a few times, not once each.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "tests/app/LinkHostFixture.h"

using namespace link_host;
using vx::sdk::udp::FrameKind;
using vx::sdk::udp::FrameWriter;

namespace {

struct Recorder : vx::sdk::MessageListener, vx::sdk::DiscoveryListener {
  std::vector<std::string> found;
  int gone = 0;
  void onMessageReceived(const std::string&, const vx::sdk::Bytes&, bool) override {}
  void onRemoteEndpointDisconnected(const std::string&) override { ++gone; }
  void onEndpointFound(const std::string& id, const std::string&, const std::string&) override { found.push_back(id); }
  void onEndpointLost(const std::string&) override {}
};

// 100,000 datagrams of every bad kind, none of which a host may take.
std::vector<std::vector<uint8_t>> floodOf(size_t count) {
  std::mt19937_64 random(7);
  std::vector<std::vector<uint8_t>> out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    switch (i % 6) {
      case 0: {  // junk
        std::vector<uint8_t> junk(1 + random() % 40);
        for (auto& b : junk) b = static_cast<uint8_t>(random());
        out.push_back(junk);
        break;
      }
      case 1: out.push_back(FrameWriter(FrameKind::Data, random()).bytes(std::vector<uint8_t>{2}).data()); break;  // forged fire
      case 2: out.push_back(FrameWriter(FrameKind::Bye, random()).data()); break;  // forged leave
      case 3: out.push_back(std::vector<uint8_t>(1100, 'V')); break;                // over 1 KiB
      case 4: out.push_back({'V', 'X', 1}); break;                                  // short
      default: out.push_back(FrameWriter(FrameKind::Data, random()).bytes(std::vector<uint8_t>{0}).data()); break;  // forged up
    }
  }
  return out;
}

TEST(LinkFlood, JunkAndForgedDatagramsDuringALevelChangeNothing) {
  const uint16_t port = freePort();
  const auto data = fs::temp_directory_path() / ("vx_flood_" + std::to_string(::getpid()));
  fs::remove_all(data);
  auto host = HostCopy::start({"--headless", "--realtime", "--level-set", "1", "--level", "1", "--phones", "--frames", "240",
                               "--link-port", std::to_string(port), "--data-dir", data.string()});

  vx::sdk::UdpLink phone(loopbackSettings(port));
  auto recorder = std::make_shared<Recorder>();
  phone.initialize({});
  phone.startDiscovery("net.varnox2d.game", 0, recorder);
  ASSERT_TRUE(pollUntil(phone, [&] { return !recorder->found.empty(); }, 8)) << "no host answered on port " << port;
  bool accepted = false;
  phone.sendConnectionRequest("flood phone", recorder->found[0], {0},
                              [&](const vx::sdk::ConnectionResponse& r) { accepted = r.status == vx::sdk::ConnectionStatus::Accepted; },
                              recorder);
  ASSERT_TRUE(pollUntil(phone, [&] { return accepted; }, 4));

  const int attacker = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(port);
  const auto flood = floodOf(100000);
  size_t sent = 0;
  for (size_t i = 0; i < flood.size(); ++i) {
    if (::sendto(attacker, flood[i].data(), flood[i].size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) > 0) ++sent;
    if (i % 2000 == 0) {
      phone.poll();  // the real phone keeps its connection alive meanwhile
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ::close(attacker);
  EXPECT_EQ(sent, flood.size());
  pollUntil(phone, [] { return false; }, 0.5);
  EXPECT_EQ(recorder->gone, 0) << "the forged leaves must not drop the phone";
  // The phone stays (keep-alives) until the host's level has run its frames.
  ASSERT_TRUE(pollUntil(phone, [&] { return host.run.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60));
  const auto run = host.run.get();
  fs::remove_all(data);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("link: " + vx::sdk::hostDeviceName() + " " + std::to_string(port) + "\n"), std::string::npos) << run.output;
  const auto report = lastJson(run.output);
  ASSERT_TRUE(report.contains("phones")) << run.output;
  EXPECT_EQ(report["phones"]["connected"], 1) << "the forged leaves must not drop the phone";
  EXPECT_EQ(report["phones"]["p1_moved"], 0) << "forged presses must not move player 1";
  EXPECT_EQ(report["phones"]["p1_fire_frames"], 0);
  EXPECT_LE(recorder->gone, 1);  // the host's goodbye as it quits
  // Summed up at most once every few seconds: a handful of lines for 100,000 datagrams.
  size_t lines = 0;
  for (size_t at = 0; (at = run.output.find("bad datagram(s)", at)) != std::string::npos; ++at) ++lines;
  EXPECT_GE(lines, 1u) << run.output;
  EXPECT_LE(lines, 4u) << run.output;
  std::cout << "slowest host frame under the flood: " << report["phones"]["max_frame_us"] << " us\n";
}

}  // namespace
