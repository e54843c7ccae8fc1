// The UDP link between two links of this process, on loopback only (probes go to 127.0.0.1,
// never to a broadcast address). Both run on one hand-moved clock; every wait is bounded.
#include "engine/sdk/udp/UdpLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

using namespace vx::sdk;

namespace {

// Serves as message listener and discovery listener at once, so one object per side gathers all
// that side is told. Found hosts are kept as "id|name".
struct Recorder : MessageListener, DiscoveryListener {
  std::vector<Bytes> messages;
  std::vector<std::string> found, lost, gone;
  void onMessageReceived(const std::string&, const Bytes& data, bool) override { messages.push_back(data); }
  void onRemoteEndpointDisconnected(const std::string& id) override { gone.push_back(id); }
  void onEndpointFound(const std::string& id, const std::string& name, const std::string&) override { found.push_back(id + "|" + name); }
  void onEndpointLost(const std::string& id) override { lost.push_back(id); }
};

// Settings for either side: the host passes 0 to get any free port, the phone passes the port the
// host got, as that is where its probes must go.
UdpLinkSettings loopbackSettings(uint16_t port) {
  UdpLinkSettings s;
  s.port = port;
  s.serviceId = "test.link";
  s.probeBroadcast = false;
  return s;
}

// Host and phone run in one process, and connect() takes them through discovery and the join
// request. Tests that need an earlier stage do those steps themselves.
struct Udp : ::testing::Test {
  double now = 100;
  // Reads the fixture's own field, so raising now lets time pass for both links at the same
  // moment, without waiting.
  LinkClock clock = [this] { return now; };
  std::unique_ptr<UdpLink> host, phone;
  std::shared_ptr<Recorder> hostSide = std::make_shared<Recorder>(), phoneSide = std::make_shared<Recorder>();
  std::vector<std::string> requests;
  bool acceptAll = true;
  std::optional<ConnectionResponse> answer;

  void SetUp() override {
    vx::log::setQuiet(true);
    host = std::make_unique<UdpLink>(loopbackSettings(0), clock);  // any free port
    host->initialize({});
    // Requests are kept as "id|name", the same form as the found hosts, and accepted inside the
    // callback.
    host->startAdvertising("Host one", {"test.link"}, 0, {}, [this](const std::string& id, const std::string& name, const Bytes&) {
      requests.push_back(id + "|" + name);
      if (acceptAll) host->acceptConnectionRequest(id, {0}, hostSide);
    });
    // The phone is made last because its settings need the port the host was given.
    ASSERT_NE(host->hostPort(), 0);
    phone = std::make_unique<UdpLink>(loopbackSettings(host->hostPort()), clock);
    phone->initialize({});
  }
  void TearDown() override { vx::log::setQuiet(false); }

  // Polls both until `done` or 2 s of wall time; the clock moves `tick` a poll.
  bool pollUntil(const std::function<bool()>& done, double tick = 0.01) {
    // The limit is in real time, so a condition that never comes true ends the wait even though
    // the links live on the hand-moved clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
      host->poll();
      phone->poll();
      if (done()) return true;
      now += tick;
      // Real datagrams pass between the sockets, so each turn leaves them a moment to arrive.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::string hostId() { return host->localEndpointId(); }
  // Discovery comes first, then the request to the found host. It returns once any answer is in,
  // be it yes or no, so a test that cares must look at the status.
  void connect() {
    phone->startDiscovery("test.link", 0, phoneSide);
    ASSERT_TRUE(pollUntil([&] { return !phoneSide->found.empty(); }));
    phone->sendConnectionRequest("Phone one", hostId(), {0}, [this](const ConnectionResponse& r) { answer = r; }, phoneSide);
    ASSERT_TRUE(pollUntil([&] { return answer.has_value(); }));
  }
};

TEST_F(Udp, APhoneFindsTheHostJoinsAndBothSidesExchangeBytes) {
  connect();
  EXPECT_EQ(phoneSide->found, std::vector<std::string>{hostId() + "|Host one"});
  ASSERT_EQ(answer->status, ConnectionStatus::Accepted);
  EXPECT_EQ(answer->remoteEndpointId, hostId());
  EXPECT_EQ(answer->payload, Bytes{0});
  ASSERT_EQ(requests.size(), 1u);
  // Cuts "id|name" at the first bar: the part before it is the id the host uses for the phone, the
  // part after it the name the phone gave.
  const std::string phoneId = requests[0].substr(0, requests[0].find('|'));
  EXPECT_EQ(requests[0].substr(requests[0].find('|') + 1), "Phone one");
  phone->sendUnreliable({hostId()}, {2});
  ASSERT_TRUE(pollUntil([&] { return !hostSide->messages.empty(); }));
  EXPECT_EQ(hostSide->messages[0], Bytes{2});
  host->sendUnreliable({phoneId}, {6, 1, 2, 3, 4});
  ASSERT_TRUE(pollUntil([&] { return !phoneSide->messages.empty(); }));
  EXPECT_EQ(phoneSide->messages[0], (Bytes{6, 1, 2, 3, 4}));
}

TEST_F(Udp, AHostThatIsNotAdvertisingRejects) {
  phone->startDiscovery("test.link", 0, phoneSide);
  ASSERT_TRUE(pollUntil([&] { return !phoneSide->found.empty(); }));
  // Stopped only after the phone has found it, so the request goes to a host the phone still
  // knows. It must get a clear no instead of silence.
  host->stopAdvertising();
  phone->sendConnectionRequest("Phone one", hostId(), {0}, [this](const ConnectionResponse& r) { answer = r; }, phoneSide);
  ASSERT_TRUE(pollUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->status, ConnectionStatus::Rejected);
  EXPECT_TRUE(requests.empty());
}

TEST_F(Udp, AHostThatStopsAnsweringIsLost) {
  phone->startDiscovery("test.link", 0, phoneSide);
  ASSERT_TRUE(pollUntil([&] { return !phoneSide->found.empty(); }));
  host->stopAdvertising();
  // The clock moves a tenth of a second a poll here, ten times the usual step, so the time a host
  // may stay silent is soon used up.
  ASSERT_TRUE(pollUntil([&] { return !phoneSide->lost.empty(); }, 0.1));
  EXPECT_EQ(phoneSide->lost, std::vector<std::string>{hostId()});
}

TEST_F(Udp, KeepAlivesHoldTheConnectionAndSilenceEndsIt) {
  connect();
  // Both polling: ten seconds of link time pass with the connection up.
  const double start = now;
  // Steps of 0.05 make ten seconds in about 200 polls. The condition serves as a stopwatch; what
  // counts is that neither side has reported a loss by then.
  pollUntil([&] { return now - start > 10; }, 0.05);
  EXPECT_TRUE(hostSide->gone.empty());
  EXPECT_TRUE(phoneSide->gone.empty());
  // The phone goes quiet (no more polls): the host reports it gone after the silence timeout.
  now += 6;
  host->poll();
  EXPECT_EQ(hostSide->gone.size(), 1u);
}

TEST_F(Udp, ALeavingPhoneIsReportedOnceByTheHost) {
  connect();
  phone->disconnect(hostId());
  ASSERT_TRUE(pollUntil([&] { return !hostSide->gone.empty(); }));
  // The entry in requests is "id|Phone one", so adding the name to the reported id must give the
  // same string.
  EXPECT_EQ(hostSide->gone[0] + "|Phone one", requests[0]);  // the leaving phone's own id
  // Twenty seconds pass, well over the six that end a silent connection in the test above, so a
  // timeout for the phone that already left would show up here.
  for (int i = 0; i < 20; ++i) {  // long after: no second report
    now += 1;
    host->poll();
    phone->poll();
  }
  EXPECT_EQ(hostSide->gone.size(), 1u);
  EXPECT_TRUE(phoneSide->gone.empty());  // it left on its own
}

TEST_F(Udp, ThePortInUseIsAClearProblemAndNothingElseBreaks) {
  UdpLink second(loopbackSettings(host->hostPort()), clock);
  second.initialize({});
  // Starts as true, so the check below passes only if the callback has really run and reported
  // failure.
  bool result = true;
  second.startAdvertising("Host two", {"test.link"}, 0, [&](bool ok, const std::string&) { result = ok; }, {});
  second.poll();
  EXPECT_FALSE(result);
  EXPECT_FALSE(second.advertising());
  EXPECT_NE(second.problem().find("port " + std::to_string(host->hostPort())), std::string::npos) << second.problem();
}

// Datagrams of every bad kind reach the host's receiver: none is taken, each is counted.
TEST_F(Udp, BadDatagramsChangeNothingAndAreCounted) {
  connect();
  const std::string phoneId = requests[0].substr(0, requests[0].find('|'));
  // Address and token of the live connection let most cases be right in all but one respect, so
  // the fault counted is the one meant.
  const auto facts = host->peerFacts(phoneId);
  ASSERT_TRUE(facts);
  // The phone's address with another port is enough to be a stranger: even the right token does
  // not help from there, neither for data nor for a goodbye.
  const UdpAddress stranger{UdpAddress::kLoopback, 1};
  auto frame = [](udp::FrameKind kind, uint64_t token, Bytes payload) {
    return udp::FrameWriter(kind, token).bytes(payload).data();
  };
  struct Case {
    const char* what;
    UdpAddress from;
    Bytes datagram;
    udp::Fault fault;
  };
  // A payload of 1100 bytes is already over 1 KiB (1024) before the header is added.
  Bytes longOne = frame(udp::FrameKind::Data, facts->token, Bytes(1100, 0));
  Bytes badVersion = frame(udp::FrameKind::Data, facts->token, {0});
  // The frame starts with two letters, then the version at index 2 and the kind at index 3.
  // Changing one byte leaves the rest of the frame valid.
  badVersion[2] = 9;
  Bytes unknownKind = frame(udp::FrameKind::Data, facts->token, {0});
  unknownKind[3] = 42;
  const std::vector<Case> cases = {
      {"short", facts->address, {'V', 'X', 1}, udp::Fault::Short},
      {"over 1 KiB", facts->address, longOne, udp::Fault::Long},
      {"not ours", facts->address, Bytes(20, 'x'), udp::Fault::BadMagic},
      {"other version", facts->address, badVersion, udp::Fault::BadVersion},
      {"unknown kind", facts->address, unknownKind, udp::Fault::UnknownKind},
      {"wrong token", facts->address, frame(udp::FrameKind::Data, facts->token + 1, {2}), udp::Fault::WrongToken},
      {"unknown source", stranger, frame(udp::FrameKind::Data, facts->token, {2}), udp::Fault::UnknownSource},
      {"forged bye", stranger, frame(udp::FrameKind::Bye, facts->token, {}), udp::Fault::UnknownSource},
      {"probe of another game", stranger, udp::FrameWriter(udp::FrameKind::Probe, 0).text("other.game").data(), udp::Fault::WrongService},
      {"request without a name", stranger, frame(udp::FrameKind::Request, 5, {}), udp::Fault::BadPayload},
  };
  for (const auto& c : cases) {
    const uint64_t before = host->dropped(c.fault);
    // Handed straight to the receiver and not through a socket, so the sender's address can be
    // chosen freely.
    host->handleDatagram(c.from, c.datagram, true);
    EXPECT_EQ(host->dropped(c.fault), before + 1) << c.what;
  }
  // The live connection has come through it all: no bytes delivered, no goodbye believed, and the
  // request without a name never reached the callback.
  EXPECT_TRUE(hostSide->messages.empty());
  EXPECT_TRUE(hostSide->gone.empty());
  EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
