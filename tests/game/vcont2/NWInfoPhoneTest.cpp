// The phone side of the link: discovery, joining, the senders and the host's messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/progress/StoreKeys.h"
#include "tests/game/vcont2/LinkFixture.h"

using namespace link_test;

namespace {

// A raw host that advertises (or not) for the phone's world to find.
struct Phone : LinkWorld {
  // This raw link plays the host, while the world under test is the phone.
  std::unique_ptr<LoopbackLink> hostLink;
  std::shared_ptr<Inbox> hostInbox = std::make_shared<Inbox>();
  std::vector<std::string> status;
  std::vector<std::string> found;

  void SetUp() override {
    LinkWorld::SetUp();
    hostLink = std::make_unique<LoopbackLink>(net, "tv", kService);
    hostLink->initialize({});
    nw().SetStatusTextSetDebugLog([this](const std::string& s) { status.push_back(s); }, {});
    // The status sink is set before the client starts, so texts from starting up are recorded as
    // well.
    nw().StartClient();
  }
  void TearDown() override {
    hostLink.reset();
    LinkWorld::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The host polls before the world's frame. A message sent before step() is in hostInbox
      // after one step, while one the world sends during its own frame waits for the next step, so
      // exchanges that go both ways are given two or three.
      hostLink->poll();
      world->stepFrames(1);
    }
  }
  void advertise(bool acceptAll) {
    hostLink->poll();
    hostLink->startAdvertising("Living room", {kService}, 0, {}, [this, acceptAll](const std::string& id, const std::string&, const Bytes&) {
      // With acceptAll false the request is simply left without an answer; the host does not
      // reject it here.
      if (acceptAll) hostLink->acceptConnectionRequest(id, {0}, hostInbox);
    });
  }
  void discover() {
    nw().StartDiscovery([this](const std::string& id, const std::string& name) { found.push_back(id + " " + name); }, {});
    step(2);
  }
};

TEST_F(Phone, AFoundHostBecomesTheSelectedEndpoint) {
  advertise(true);
  discover();
  ASSERT_EQ(found, std::vector<std::string>{"tv Living room"});
  EXPECT_EQ(NWInfo::selectedEndpoint, "tv");
  EXPECT_EQ(status.back(), "Status: Discovered - tv Click join");
}

TEST_F(Phone, AJoinAcceptedConnectsAndTheButtonsSendTheirCodes) {
  advertise(true);
  discover();
  std::string result;
  // An empty id means the endpoint that discovery selected, which is "tv" here.
  nw().JoinAsController("", [&](const std::string& t) { result = t; });
  step(3);
  EXPECT_TRUE(nw().m_bClientConnected);
  EXPECT_EQ(nw().RemoteEndpointIdForController, "tv");
  EXPECT_NE(result.find("responseStatus: Accepted"), std::string::npos) << result;
  nw().UpButtonPressed();
  nw().FireButtonReleased();
  nw().StartButtonPressed();
  step();
  // The codes arrive in the order of the calls: Up pressed is 0, Fire released is 2 + 8 = 10,
  // Start pressed is 5.
  EXPECT_EQ(hostInbox->messages, (std::vector<Bytes>{{0}, {10}, {5}}));
}

TEST_F(Phone, ARejectedJoinLeavesThePhoneNotConnected) {
  advertise(false);
  discover();
  // Discovery has to finish first, while the host can still be found. Once advertising stops, the
  // join is turned down; otherwise this host would leave it unanswered.
  hostLink->stopAdvertising();
  std::string result;
  nw().JoinAsController("tv", [&](const std::string& t) { result = t; });
  step(3);
  EXPECT_FALSE(nw().m_bClientConnected);
  // Compared in lower case, so the test does not depend on how the status name is capitalised.
  std::string lower = result;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower.find(": rejected"), std::string::npos) << result;
}

TEST_F(Phone, TheHostsPingIsAnsweredAndItsLeavingIsReported) {
  advertise(true);
  discover();
  nw().JoinAsController("", {});
  step(3);
  const std::string phoneId = own->endpointId();
  hostLink->sendUnreliable({phoneId}, {6, 9, 8, 7, 6});
  step(3);
  ASSERT_FALSE(hostInbox->messages.empty());
  EXPECT_EQ(hostInbox->messages.back(), (Bytes{14, 9, 8, 7, 6}));
  // Searched for in the whole list, because later status texts may follow it.
  EXPECT_NE(std::find(status.begin(), status.end(), "Status: Nearby Response [6, 9, 8, 7, 6]"), status.end());
  hostLink->disconnect(phoneId);
  step(2);
  EXPECT_FALSE(nw().m_bClientConnected);
  EXPECT_EQ(status.back(), "Status: Disconnected!!!");
}

TEST_F(Phone, ALostHostIsReportedAndDisconnects) {
  advertise(true);
  std::vector<std::string> lost;
  // Called directly because discover() passes no lost callback. The found callback is empty here,
  // and finding the host must still work without it.
  nw().StartDiscovery({}, [&](const std::string& id) { lost.push_back(id); });
  step(2);
  hostLink->stopAdvertising();
  step(2);
  EXPECT_EQ(lost, std::vector<std::string>{"tv"});
  EXPECT_EQ(status.back(), "Error: Endpoint lost!!!");
}

TEST_F(Phone, TheStoredDeviceNameIsTheOneSentSanitised) {
  // The outer spaces go, the tab comes out as one space, and the \x01 with the two spaces after it
  // leaves one space between the words.
  game::keys::write(context.store(), game::keys::kDeviceName, "  Living\troom\x01  TV ");
  EXPECT_EQ(vcont2::DeviceName(context), "Living room TV");
  // An empty stored name counts as none, and the device's own name is used.
  game::keys::write(context.store(), game::keys::kDeviceName, "");
  EXPECT_EQ(vcont2::DeviceName(context), vx::sdk::hostDeviceName());
}

TEST_F(Phone, ASinkWhoseOwnerIsGoneIsNotCalled) {
  struct Screen : vx::Behaviour {
    int calls = 0;
    void show(const std::string&) { ++calls; }
  };
  vx::Object* o = world->create("screen");
  Screen* screen = o->add<Screen>();
  auto sink = NWInfo::Guarded(screen, &Screen::show);
  sink("one");
  EXPECT_EQ(screen->calls, 1);
  world->destroy(o);
  // The frame lets the destruction take effect before the sink is called again.
  world->stepFrames(1);
  sink("two");  // must not touch the destroyed screen
  // The screen pointer is dangling by now, so calls cannot be read to check the result. The test
  // is that the guarded call returns without reaching the object.
  SUCCEED();
}

}  // namespace
