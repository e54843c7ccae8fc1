// The host on the real UDP link, on loopback only: a press that has arrived before a frame
// starts is in its slot during that frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/runtime/Context.h"
#include "engine/sdk/udp/UdpLink.h"
#include "tests/game/vcont2/LinkFixture.h"

using namespace link_test;

namespace {

// One object serves as both listeners for the phone's side. Discovery fills in host, and the
// connection response in the test sets accepted; the join loop waits for both.
struct Joiner : vx::sdk::MessageListener, vx::sdk::DiscoveryListener {
  std::string host;
  bool accepted = false;
  void onMessageReceived(const std::string&, const Bytes&, bool) override {}
  void onRemoteEndpointDisconnected(const std::string&) override {}
  void onEndpointFound(const std::string& id, const std::string&, const std::string&) override { host = id; }
  void onEndpointLost(const std::string&) override {}
};

vx::sdk::UdpLinkSettings loopbackOnly(uint16_t port) {
  vx::sdk::UdpLinkSettings s;
  // The host passes 0 to get a free port, and the phone then passes the port the host reports, so
  // the two meet without a fixed number.
  s.port = port;
  s.serviceId = kService;
  s.probeBroadcast = false;
  return s;
}

TEST(UdpHost, APressInBeforeAFrameIsAppliedInThatFrame) {
  vx::log::setQuiet(true);
  resetLinkStatics();
  {
    vx::Context context;
    vx::World world(context);
    auto owned = std::make_unique<vx::sdk::UdpLink>(loopbackOnly(0));
    // The reference is taken before ownership moves to the service, because the phone needs
    // hostPort() later.
    vx::sdk::UdpLink& host = *owned;
    world.addService(std::make_unique<vx::sdk::LinkService>(std::move(owned)));
    NWInfo::init(world);
    NWInfo::instance->StartServer();
    NWInfo::instance->Advertise();
    world.stepFrames(1);
    vx::sdk::UdpLink phone(loopbackOnly(host.hostPort()));
    auto joiner = std::make_shared<Joiner>();
    phone.initialize({});
    phone.startDiscovery(kService, 0, joiner);
    for (int i = 0; i < 400 && (joiner->host.empty() || !joiner->accepted); ++i) {
      // The request goes out at rounds 50, 150, 250 and 350 once a host is known, so a lost
      // datagram or a slow start gets another try. With 2 ms of sleep a round, the loop gives up
      // after a little under a second of sleeping.
      if (!joiner->host.empty() && i % 100 == 50)
        phone.sendConnectionRequest("phone", joiner->host, {0}, [&](const vx::sdk::ConnectionResponse& r) {
          joiner->accepted = r.status == vx::sdk::ConnectionStatus::Accepted;
        }, joiner);
      phone.poll();
      world.stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(joiner->accepted);
    // Fire pressed, Fire released, Up pressed. After each code exactly one frame runs, so Fire is
    // set only after 2 and Up only after 0.
    for (uint8_t code : {uint8_t{2}, uint8_t{10}, uint8_t{0}}) {
      phone.sendUnreliable({joiner->host}, {code});
      world.stepFrames(1);  // one frame: loopback has delivered the datagram before it starts
      EXPECT_EQ(VController::Fire[0], code == 2) << int(code);
      EXPECT_EQ(VController::Up[0], code == 0) << int(code);
    }
  }
  // Runs after the inner block has destroyed the phone, the world and its link, so none of them
  // can write to the slots again.
  resetLinkStatics();
  vx::log::setQuiet(false);
}

}  // namespace
