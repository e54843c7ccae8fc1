// The host side of the link: slots handed out in order, button messages into slots, pings.
#include <gtest/gtest.h>

#include "tests/game/vcont2/LinkFixture.h"
#include "game/vcont2/NWListeners.h"
#include "tests/engine/store/TestSupport.h"

using namespace link_test;

namespace {

// The base SetUp must come first: it builds the world and calls NWInfo::init, and host() reaches
// NWInfo::instance through nw(). host() also runs one frame, so each test begins with advertising
// already under way.
struct Host : LinkWorld {
  void SetUp() override {
    LinkWorld::SetUp();
    host();
  }
};

TEST_F(Host, PressThenReleaseMovesSlotZeroUpAndBack) {
  RawPhone& p = joined("phoneA");
  ASSERT_EQ(p.answer, vx::sdk::ConnectionStatus::Accepted);
  // A one-byte message is a button code. Adding 8 to a press gives the release of the same button,
  // so 0 presses Up and 0 + 8 = 8 lets it go.
  p.send("host", {0});
  frame();
  EXPECT_TRUE(VController::Up[0]);
  EXPECT_EQ(nw().m_strStatusNext, "Last cmd: Up pressed from: phoneA P0");
  p.send("host", {8});
  frame();
  EXPECT_FALSE(VController::Up[0]);
}

TEST_F(Host, ThreePhonesGetSlotsInOrderOfAcceptance) {
  joined("phoneA");
  joined("phoneB");
  RawPhone& c = joined("phoneC");
  EXPECT_EQ(nw().SlotOf("phoneA"), 0);
  EXPECT_EQ(nw().SlotOf("phoneB"), 1);
  EXPECT_EQ(nw().SlotOf("phoneC"), 2);
  // The message carries only the button, code 2 for Fire. The slot comes from who sent it: phoneC
  // was accepted third, so index 2 is set.
  c.send("host", {2});
  frame();
  EXPECT_TRUE(VController::Fire[2]);
  EXPECT_FALSE(VController::IsRemoteFire());  // slot 2 drives nobody
}

TEST_F(Host, APhoneThatLeavesAndRejoinsGetsTheNextCount) {
  RawPhone& a = joined("phoneA");
  joined("phoneB");
  a.link->disconnect("host");
  frame();
  EXPECT_EQ(nw().SlotOf("phoneA"), -1);
  // A slot is the running count at the moment of acceptance, and leaving does not lower that
  // count. phoneA took 0 and phoneB took 1, so the count stands at 2 and the returning phoneA gets
  // 2, although slot 0 is free.
  a.join("host");
  frame(2);
  EXPECT_EQ(nw().SlotOf("phoneA"), 2);
  EXPECT_EQ(nw().SlotOf("phoneB"), 1);
}

TEST_F(Host, ANewAdvertiseCountsFromZeroAgainAndKeepsConnectedSlots) {
  joined("phoneA");
  joined("phoneB");
  // Advertise sets the count back to zero but leaves the maps alone. phoneC is therefore given 0
  // while phoneA still holds 0, and the two share a slot.
  nw().Advertise();
  frame();
  joined("phoneC");
  EXPECT_EQ(nw().SlotOf("phoneA"), 0);
  EXPECT_EQ(nw().SlotOf("phoneB"), 1);
  EXPECT_EQ(nw().SlotOf("phoneC"), 0);
}

TEST_F(Host, ARepeatedRequestKeepsTheFirstSlot) {
  RawPhone& a = joined("phoneA");
  joined("phoneB");
  // phoneA is still connected here, so its second request must neither move it to slot 2 nor use
  // up a number: the count stays at 2.
  a.join("host");
  frame(2);
  EXPECT_EQ(nw().SlotOf("phoneA"), 0);
  EXPECT_EQ(NWInfo::m_siConnCount, 2);
}

TEST_F(Host, APingIsAnsweredAtTheNextFrameToThePhoneThatPinged) {
  RawPhone& a = joined("phoneA");
  RawPhone& b = joined("phoneB");
  // The ping is noted when it arrives; the answer goes out with the next frame's update.
  const size_t sentBefore = net->sent.size();
  // Calling the listener directly, not through the link, separates arrival from answering. At this
  // point only the flag is set and nothing has been added to net->sent; the reply needs the update
  // that frame() runs.
  nw().m_ServerListener->onMessageReceived("phoneB", {6, 1, 2, 3, 4}, false);
  EXPECT_TRUE(nw().m_bToDoPingBack);
  EXPECT_EQ(net->sent.size(), sentBefore);
  frame();
  EXPECT_FALSE(nw().m_bToDoPingBack);
  ASSERT_EQ(b.inbox->messages.size(), 1u);
  // The reply is code 14, which is 6 + 8, followed by the four payload bytes in the order they
  // came.
  EXPECT_EQ(b.inbox->messages[0], (Bytes{14, 1, 2, 3, 4}));
  EXPECT_TRUE(a.inbox->messages.empty());
}

TEST_F(Host, APingBackOfAllOnesGivesMinusOneWithTheSender) {
  RawPhone& a = joined("phoneA");
  int64_t value = 0;
  std::string from;
  nw().Ping([&](int64_t v, const std::string& f) { value = v, from = f; });
  frame();
  ASSERT_EQ(a.inbox->messages.size(), 1u);  // the host's ping goes to every phone
  EXPECT_EQ(a.inbox->messages[0].size(), 5u);
  EXPECT_EQ(a.inbox->messages[0][0], 6);
  // The four payload bytes are read as a signed 32-bit number, so four 0xFF bytes give -1 and not
  // 4294967295.
  a.send("host", {14, 0xFF, 0xFF, 0xFF, 0xFF});
  frame();
  EXPECT_EQ(value, -1);
  EXPECT_EQ(from, "from: phoneA P0");
}

TEST_F(Host, ShortPingsAndPingBacksAreIgnored) {
  RawPhone& a = joined("phoneA");
  bool called = false;
  // A ping is left pending so that its callback could run. Only the length of the ping-back below
  // keeps it from being called.
  nw().Ping([&](int64_t, const std::string&) { called = true; });
  // Pings and ping-backs need the code and four payload bytes, five in all. These messages have
  // three and four bytes.
  a.send("host", {6, 1, 2});
  a.send("host", {14, 1, 2, 3});
  frame(3);
  EXPECT_FALSE(called);
  EXPECT_FALSE(nw().m_bToDoPingBack);
  EXPECT_TRUE(a.inbox->messages.size() == 1u);  // only the host's own ping
}

TEST_F(Host, UnusedCodesAndEmptyMessagesChangeNothing) {
  RawPhone& a = joined("phoneA");
  // The empty message has no code byte to read, and the last one has the length of a ping but not
  // its code. 15 is 7 + 8, the release form of the unused 7.
  for (Bytes m : {Bytes{7}, Bytes{15}, Bytes{255}, Bytes{}, Bytes{7, 0, 0, 0, 0}}) a.send("host", m);
  frame();
  for (auto* slots : {&VController::Up, &VController::Down, &VController::Left, &VController::Right, &VController::Fire,
                      &VController::StartBtn})
    EXPECT_EQ(*slots, VController::Slots{});
  EXPECT_EQ(nw().m_strStatusNext, "");
}

TEST_F(Host, AFloodOfUnknownCodesIsSummedUpInAFewLogLinesAndChangesNoSlot) {
  vx::test::LogCapture log;
  RawPhone& a = joined("phoneA");
  uint64_t sent = 0;
  for (int second = 0; second < 12; ++second) {
    for (int f = 0; f < 30; ++f) {
      for (int code = 0; code < 256; ++code) {
        // Folds a release code onto its press, so one test skips both: 14 becomes 6 and is
        // skipped, 15 becomes 7 and is sent. Codes 0 to 6 and 8 to 14 drop out, which leaves 242
        // messages a frame.
        const int button = code >= 8 ? code - 8 : code;
        if (button <= 6) continue;  // buttons, pings and ping-backs
        a.send("host", {static_cast<uint8_t>(code)});
        ++sent;
      }
      frame();
    }
  }
  for (auto* slots : {&VController::Up, &VController::Down, &VController::Left, &VController::Right, &VController::Fire,
                      &VController::StartBtn})
    EXPECT_EQ(*slots, VController::Slots{});
  EXPECT_EQ(nw().UnknownCodesIgnored(), sent);
  // Twelve seconds of it: a line at once, then one every five seconds.
  ASSERT_GE(log.lines.size(), 2u);
  // Lines at about 0, 5 and 10 seconds make three at most. The capture starts before the phone
  // joins, so a log line written by joining would count here too.
  EXPECT_LE(log.lines.size(), 3u);
  EXPECT_NE(log.lines.front().find("link: ignored"), std::string::npos) << log.lines.front();
  EXPECT_NE(log.lines.front().find("unknown code"), std::string::npos) << log.lines.front();
}

TEST_F(Host, AMessageFromAnEndpointNotInTheMapsChangesNoSlot) {
  // With no map entry the sender has neither slot nor name. The press still reaches the status
  // text, but without the "from:" part that a joined phone gets.
  nw().m_ServerListener->onMessageReceived("stranger", {2}, false);
  EXPECT_EQ(VController::Fire, VController::Slots{});
  EXPECT_EQ(nw().m_strStatusNext, "Last cmd: Fire pressed");
}

// Departure from the game's design: a phone that leaves lets go of its buttons.
TEST_F(Host, APhoneThatLeavesReleasesItsSlot) {
  RawPhone& a = joined("phoneA");
  a.send("host", {2});
  // Left is held together with Fire, so the test can tell a release of the whole slot from a
  // release of the last or first button alone.
  a.send("host", {3});
  frame();
  ASSERT_TRUE(VController::Fire[0]);
  a.link->disconnect("host");
  frame();
  EXPECT_FALSE(VController::Fire[0]);
  EXPECT_FALSE(VController::Left[0]);
  EXPECT_TRUE(nw().DictFromIdName.empty());
  EXPECT_EQ(NWInfo::m_siConnCount, 1);  // not lowered
}

TEST_F(Host, DisconnectAllEmptiesTheMapsAndTellsThePhones) {
  RawPhone& a = joined("phoneA");
  joined("phoneB");
  // Unlike a single phone leaving, this also puts the count back to 0, so numbering starts over.
  nw().DisconnectAllFromServer();
  frame();
  EXPECT_TRUE(nw().DictFromIdName.empty());
  EXPECT_TRUE(nw().DictFromIdIndex.empty());
  EXPECT_EQ(NWInfo::m_siConnCount, 0);
  EXPECT_EQ(a.inbox->disconnections, 1);
}

TEST_F(Host, NoPhoneIsAcceptedOnceAdvertisingHasStopped) {
  nw().StopAdvertising();
  RawPhone& a = joined("phoneA");
  // The answer field starts as ErrorTimeout, so a request that nobody answers cannot be mistaken
  // for a rejection.
  EXPECT_TRUE(a.answered);
  EXPECT_EQ(a.answer, vx::sdk::ConnectionStatus::Rejected);
  EXPECT_TRUE(nw().DictFromIdName.empty());
}

TEST_F(Host, StatusAndLogSinksReceiveTheCommands) {
  std::vector<std::string> status;
  nw().SetStatusTextSetDebugLog([&](const std::string& s) { status.push_back(s); }, {});
  RawPhone& a = joined("phoneA");
  // 13 is 5 + 8, the release of Start.
  a.send("host", {13});
  frame();
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "Last cmd: Start released from: phoneA P0");
}

}  // namespace
