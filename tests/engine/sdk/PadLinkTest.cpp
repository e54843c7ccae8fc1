// The pad link on loopback: pages join with the code of this advertising round only, their
// binary messages reach the listener of the accepted endpoint, and what is not the page's
// files or the protocol's messages is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/sdk/LoopbackLink.h"
#include "engine/sdk/pad/PadLink.h"
#include "tests/engine/sdk/PadClient.h"

namespace fs = std::filesystem;
using namespace vx::sdk;
using pad_test::PadClient;
using Refusal = PadServer::Refusal;

namespace {

// Keeps payloads and disconnects in arrival order, so tests can compare both counts and contents.
// The sender's id is dropped from messages, so a test with several pages cannot tell from here
// whose bytes arrived.
struct Listener : MessageListener {
  std::vector<Bytes> messages;
  std::vector<std::string> gone;
  void onMessageReceived(const std::string&, const Bytes& data, bool) override { messages.push_back(data); }
  void onRemoteEndpointDisconnected(const std::string& id) override { gone.push_back(id); }
};

// Each test gets its own page folder, an advertising link and a listener. The link is held by
// pointer because open() may replace it in the middle of a test with other settings.
struct PadLinkTest : ::testing::Test {
  // The process id and the test's name keep runs that go on side by side out of each other's
  // folders.
  fs::path folder = fs::temp_directory_path() / ("vx_pad_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<PadLink> link;
  std::vector<std::string> announced;
  std::vector<std::pair<std::string, std::string>> requests;  // id, name
  // Shared with the link when a request is accepted; the fixture's own reference keeps the records
  // readable whatever the link does with its copy.
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  bool acceptAll = true;

  void SetUp() override {
    vx::log::setQuiet(true);
    fs::create_directories(folder / "page");
    // These two files are what the page may offer. The hidden file beside them and the secret one
    // level up are there to be asked for and refused.
    std::ofstream(folder / "page" / "index.html") << "<p>pad</p>";
    std::ofstream(folder / "page" / "pad.js") << "// pad";
    std::ofstream(folder / "page" / ".hidden") << "hidden";
    std::ofstream(folder / "secret.txt") << "secret";
    open();
  }
  // Starts a fresh link on the same folder and advertises at once. The old link is dropped first,
  // and the announcements are cleared so that a test counts from the new link's first address.
  void open(double idleSeconds = 5) {
    link.reset();
    announced.clear();
    PadServerSettings s;
    s.idleSeconds = idleSeconds;
    // Port 0 lets the system pick a free port, so tests must ask port() for the real one once the
    // link advertises.
    s.port = 0;
    s.loopbackOnly = true;
    s.pageFolder = folder / "page";
    // The flood tests count on these two numbers: six pages fill the host, and fifty messages a
    // second pass.
    s.maxConnections = 6;
    s.messagesPerSecond = 50;
    link = std::make_unique<PadLink>(std::make_unique<LoopbackLink>(std::make_shared<LoopbackNetwork>(), "host"), s,
                                     [this](const std::string& a) { announced.push_back(a); });
    link->initialize({});
    advertise();
  }
  // The link goes before the folder, since it serves its files from there.
  void TearDown() override {
    link.reset();
    fs::remove_all(folder);
  }
  // Begins a round; the link tells its announcement callback the address. A page that joins shows
  // up in requests, and is accepted inside the callback itself, so a test needs no separate step
  // to let it in.
  void advertise() {
    link->startAdvertising("Living room", {link->serviceId()}, 0, {}, [this](const std::string& id, const std::string& name, const Bytes&) {
      requests.emplace_back(id, name);
      if (acceptAll) link->acceptConnectionRequest(id, {0}, listener);
    });
  }
  // Asked anew at each call, because the port is chosen by the system and not by the settings.
  uint16_t port() { return link->server().port(); }
  // The page client gets this function to keep the link running while it waits for an answer. It
  // captures the fixture and not the link, so it still works after open() has put another link in
  // place.
  std::function<void()> poll() {
    return [this] { link->poll(); };
  }
  std::string target(const std::string& code) { return "/ws?code=" + code; }
  // A page joined with this round's code; its greeting read.
  std::unique_ptr<PadClient> join() {
    auto page = std::make_unique<PadClient>(poll());
    EXPECT_EQ(page->connect(port(), target(link->code())), 101);
    // The greeting is taken off here, so the next read in a test returns what the host sent after
    // it.
    auto hello = page->read();
    EXPECT_TRUE(hello && hello->text);
    return page;
  }
  // Runs link and client until the condition holds, and returns false when the seconds run out
  // first. The io_context is restarted because one that has run out of work stays stopped and
  // would do nothing on the next wait.
  bool pumpUntil(const std::function<bool()>& done, double seconds = 3) {
    net_io.restart();
    return pad_test::pump(poll(), net_io, done, seconds);
  }
  pad_test::net::io_context net_io;
};

// SetUp has already advertised once, so exactly one address is expected, and it carries the port
// the system picked as well as the code.
TEST_F(PadLinkTest, AdvertisingAnnouncesALoopbackAddressWithItsCode) {
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], "http://127.0.0.1:" + std::to_string(port()) + "/?code=" + link->code());
  EXPECT_EQ(link->joinAddress(), announced[0]);
  EXPECT_EQ(link->code().size(), 6u);
}

TEST_F(PadLinkTest, APageWithTheCodeJoinsAndItsBytesReachTheListenerBothWays) {
  auto page = std::make_unique<PadClient>(poll());
  ASSERT_EQ(page->connect(port(), "/ws?code=" + link->code() + "&name=x"), 101);
  auto hello = page->read();
  ASSERT_TRUE(hello);
  EXPECT_TRUE(hello->text);
  EXPECT_NE(hello->data.find("\"host\":\"Living room\""), std::string::npos) << hello->data;
  ASSERT_EQ(requests.size(), 1u);
  // The name=x in the query has no say: the name the host is told is built from the page's
  // address.
  EXPECT_EQ(requests[0].second, "Phone 127.0.0.1");
  const std::string id = requests[0].first;

  // A title given by the host travels to the page as a message of its own, after the greeting.
  link->setPeerTitle(id, "Player 1");
  auto title = page->read();
  ASSERT_TRUE(title);
  EXPECT_NE(title->data.find("\"player\":\"Player 1\""), std::string::npos) << title->data;

  // One message of a single byte and one of five: both must arrive whole, unmerged and in the
  // order sent.
  page->send({0});
  page->send({6, 1, 2, 3, 4});
  ASSERT_TRUE(pumpUntil([&] { return listener->messages.size() == 2; }));
  EXPECT_EQ(listener->messages[0], Bytes{0});
  EXPECT_EQ(listener->messages[1], (Bytes{6, 1, 2, 3, 4}));

  link->sendUnreliable({id}, {14, 1, 2, 3, 4});
  auto back = page->read();
  ASSERT_TRUE(back);
  // Game bytes go out as a binary message, which is how the page tells them from the greeting and
  // the title.
  EXPECT_FALSE(back->text);
  EXPECT_EQ(back->bytes(), (Bytes{14, 1, 2, 3, 4}));

  page->close();
  // The page closed by itself, so the listener hears of it, once and with the id the join request
  // carried.
  ASSERT_TRUE(pumpUntil([&] { return !listener->gone.empty(); }));
  EXPECT_EQ(listener->gone, std::vector<std::string>{id});
}

TEST_F(PadLinkTest, APageWithoutTheRightCodeIsRefusedAndNeverAsksToJoin) {
  const std::string code = link->code();
  std::string other = code;
  // Changes the first character to one that surely differs: a code starting with K gets an A, one
  // starting with A gets a B.
  other[0] = other[0] == 'A' ? 'B' : 'A';
  // Seven wrong targets: no code, an empty one, a wrong one, one character too many, one too few,
  // the right code under another key, and under a key that merely ends in "code". The counter
  // below must therefore stand at seven.
  for (const std::string& t : {std::string("/ws"), target(""), target(other), target(code + "X"), target(code.substr(0, 5)),
                               "/ws?name=" + code, "/ws?xcode=" + code}) {
    PadClient page(poll());
    EXPECT_EQ(page.connect(port(), t), 403) << t;
  }
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(link->server().refused(Refusal::BadCode), 7u);
}

TEST_F(PadLinkTest, EachAdvertisingRoundHasANewCodeAndJoinedPagesStayWhenItStops) {
  auto page = join();
  const std::string first = link->code();
  // Ending the round closes the door to new pages but keeps the connection of the joined one,
  // whose next message must still arrive.
  link->stopAdvertising();
  EXPECT_FALSE(link->server().listening());
  EXPECT_EQ(link->joinAddress(), "");
  page->send({2});
  ASSERT_TRUE(pumpUntil([&] { return listener->messages.size() == 1; }));

  advertise();
  // The old code must fail even while a new round is open, otherwise anyone who saw an earlier
  // address could still join.
  EXPECT_NE(link->code(), first);
  EXPECT_EQ(announced.size(), 2u);
  PadClient late(poll());
  EXPECT_EQ(late.connect(port(), target(first)), 403);
  PadClient fresh(poll());
  EXPECT_EQ(fresh.connect(port(), target(link->code())), 101);
}

TEST_F(PadLinkTest, OnlyThePagesFilesAreServed) {
  struct Case {
    std::string target;
    pad_test::http::verb method;
    int status;
  };
  // The hidden file really exists in the page folder and the secret one level above it, so a 404
  // for them is a refusal and not a missing file. The climbing paths come plain, percent-encoded
  // and through a folder name.
  const Case cases[] = {
      {"/", pad_test::http::verb::get, 200},
      {"/index.html", pad_test::http::verb::get, 200},
      {"/pad.js?v=2", pad_test::http::verb::get, 200},
      {"/pad.js", pad_test::http::verb::head, 200},
      {"/pad.js", pad_test::http::verb::post, 404},
      {"/nothing.html", pad_test::http::verb::get, 404},
      {"/.hidden", pad_test::http::verb::get, 404},
      {"/../secret.txt", pad_test::http::verb::get, 404},
      {"/%2e%2e/secret.txt", pad_test::http::verb::get, 404},
      {"/page/../secret.txt", pad_test::http::verb::get, 404},
      {"//etc/passwd", pad_test::http::verb::get, 404},
      {"/ws", pad_test::http::verb::get, 404},  // not an upgrade
  };
  for (const auto& c : cases) {
    std::string body;
    EXPECT_EQ(pad_test::httpStatus(poll(), port(), c.target, c.method, &body), c.status) << c.target;
    // The body is checked for every case besides the status, so file contents sent along with an
    // error would show as well.
    EXPECT_EQ(body.find("secret"), std::string::npos) << c.target;
  }
  std::string index;
  pad_test::httpStatus(poll(), port(), "/", pad_test::http::verb::get, &index);
  EXPECT_EQ(index, "<p>pad</p>");
}

TEST_F(PadLinkTest, TextFragmentedAndOversizedMessagesChangeNothing) {
  auto page = join();
  page->sendText("0");
  // The same byte sent whole is a good message, as the send below shows. Split in two, even with
  // an empty second part, it is refused for being fragmented.
  page->sendFragmented({2}, {});
  page->sendFragmented({6, 1}, {2, 3, 4});
  page->send({2});  // the one good message
  // Messages on one connection arrive in order, so once the good one is here the three before it
  // have been dealt with and the counters can be read.
  ASSERT_TRUE(pumpUntil([&] { return listener->messages.size() == 1; }));
  EXPECT_EQ(listener->messages[0], Bytes{2});
  EXPECT_EQ(link->server().refused(Refusal::Text), 1u);
  EXPECT_EQ(link->server().refused(Refusal::Fragmented), 2u);

  // Unlike text and fragments, which are dropped with the page left connected, an overlong message
  // of 17 bytes costs the page its connection.
  page->send(Bytes(17, 2));  // past the limit: the host closes the connection
  EXPECT_TRUE(page->closedByHost());
  ASSERT_TRUE(pumpUntil([&] { return listener->gone.size() == 1; }));
  EXPECT_EQ(listener->messages.size(), 1u);
  EXPECT_EQ(link->server().refused(Refusal::TooLong), 1u);
}

TEST_F(PadLinkTest, AFloodOfMessagesIsCutToTheRate) {
  auto page = join();
  for (int i = 0; i < 1000; ++i) page->send({static_cast<uint8_t>(i % 2 ? 10 : 2)});
  // Each message is either delivered or counted as flood, so the two together reach 1000 when all
  // have been handled.
  ASSERT_TRUE(pumpUntil([&] { return listener->messages.size() + link->server().refused(Refusal::Flood) >= 1000; }, 5));
  // Fifty is the allowance of one second. The upper bound leaves room for the allowance that comes
  // back while the thousand are still being handled.
  EXPECT_GE(listener->messages.size(), 50u);
  EXPECT_LT(listener->messages.size(), 200u);
}

TEST_F(PadLinkTest, AFloodOfConnectionsIsRefusedPastTheLimitAndRoomComesBack) {
  std::vector<std::unique_ptr<PadClient>> pages;
  for (int i = 0; i < 6; ++i) pages.push_back(join());
  PadClient extra(poll());
  // Any outcome but a completed upgrade will do here; the requests below show that the seventh
  // page never got as far as asking to join.
  EXPECT_NE(extra.connect(port(), target(link->code())), 101);
  EXPECT_GE(link->server().refused(Refusal::TooManyConnections), 1u);
  EXPECT_EQ(requests.size(), 6u);

  pages.back()->close();
  // The place is free once the host has noticed the close, so the next page waits for that report
  // before it tries.
  ASSERT_TRUE(pumpUntil([&] { return listener->gone.size() == 1; }));
  PadClient later(poll());
  EXPECT_EQ(later.connect(port(), target(link->code())), 101);
}

TEST_F(PadLinkTest, DisconnectClosesThePageWithoutTellingTheListener) {
  auto page = join();
  link->disconnect(requests[0].first);
  EXPECT_TRUE(page->closedByHost());
  // The condition never holds: this just runs the link for another tenth of a second, so that a
  // late report to the listener would be caught.
  pumpUntil([] { return false; }, 0.1);
  EXPECT_TRUE(listener->gone.empty());
}

TEST_F(PadLinkTest, APageThatStopsAnsweringPingsIsDisconnected) {
  // Replaces SetUp's link by one with a short idle limit. The read of 1.5 seconds below then
  // covers more than two such limits, and the wait of 3 seconds five.
  open(0.6);
  auto page = join();
  // Reading, the page answers the host's pings by itself: it stays.
  EXPECT_FALSE(page->read(1.5));
  EXPECT_TRUE(listener->gone.empty());
  // Not reading, it answers nothing: it is let go.
  ASSERT_TRUE(pumpUntil([&] { return !listener->gone.empty(); }, 3));
  EXPECT_EQ(listener->gone, std::vector<std::string>{requests[0].first});
}

TEST_F(PadLinkTest, APortInUseIsTheLinksProblemAndNothingIsAnnounced) {
  pad_test::net::io_context io;
  // Takes a free port and holds it to the end of the test, so the link below is bound to find it
  // in use.
  pad_test::tcp::acceptor holder(io, {pad_test::net::ip::address_v4::loopback(), 0});
  PadServerSettings s;
  s.port = holder.local_endpoint().port();
  s.loopbackOnly = true;
  s.pageFolder = folder / "page";
  std::vector<std::string> said;
  PadLink busy(std::make_unique<LoopbackLink>(std::make_shared<LoopbackNetwork>(), "busy"), s,
               [&](const std::string& a) { said.push_back(a); });
  busy.initialize({});
  busy.startAdvertising("Busy", {busy.serviceId()}, 0, {}, {});
  // The failure shows in problem(), which names the port, while no address is announced or offered
  // for joining.
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(busy.joinAddress(), "");
  EXPECT_NE(busy.problem().find("The pad port " + std::to_string(s.port) + " cannot be used"), std::string::npos) << busy.problem();
}

TEST(PadCode, IsReadFromTheTargetsQuery) {
  // A missing code and an empty one both read as empty, and the key must match in full: codex is
  // not code.
  const std::pair<std::string, std::string> cases[] = {
      {"/ws?code=K7Q2XM", "K7Q2XM"}, {"/ws?name=a&code=AB", "AB"}, {"/ws?code=", ""}, {"/ws", ""}, {"/ws?codex=1", ""}};
  for (const auto& [target, code] : cases) EXPECT_EQ(padCodeOf(target), code) << target;
}

TEST(PadAddresses, OnlyLoopbackPrivateAndLinkLocalRangesCount) {
  // The cases sit at the edges of the ranges: 0xAC1F is the last prefix of the private block that
  // begins at 0xAC10, and 0xAC20 is the first one past it. The carrier-shared range at 0x6440 does
  // not count as local either.
  const std::pair<uint32_t, bool> cases[] = {{0x7F000001, true},  {0x0A000004, true}, {0xAC1F0001, true},  {0xAC200001, false},
                                             {0xC0A80105, true},  {0xA9FE0001, true}, {0x08080808, false}, {0x64400001, false}};
  for (const auto& [ip, local] : cases) EXPECT_EQ(isLocalNetworkAddress(ip), local) << std::hex << ip;
  EXPECT_EQ(padListenAddresses(true), std::vector<std::string>{"127.0.0.1"});
}

}  // namespace
