// The controller screen ("BtController") and the pairing panel, frame by frame on the
// in-process link.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/input/GamepadConfig.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/vcont2/BtContSceneEvents.h"
#include "game/vcont2/BtServerUI.h"
#include "game/vcont2/ControllerScenes.h"
#include "game/vcont2/PermissionsRationaleDialog.h"
#include "tests/game/vcont2/LinkFixture.h"

using namespace link_test;
using vcont2::BtContSceneEvents;
using vcont2::BtServerUI;
using vcont2::PermissionsRationaleDialog;

namespace {

// Adds the controller scenes to the linked world, and an empty "Menu" so that starting the game
// has a scene to go to.
struct Screens : LinkWorld {
  void SetUp() override {
    LinkWorld::SetUp();
    vcont2::registerControllerScenes(*world);
    world->registerScene("Menu", [](vx::World&) {});
  }
  void TearDown() override {
    // The dialog's answers are static, so a permission given or denied here would carry over to
    // the next test.
    PermissionsRationaleDialog::bDenied = PermissionsRationaleDialog::bPermissionGot = false;
    LinkWorld::TearDown();
  }
  // Loads the scene and steps one frame before handing out the component. The reference belongs to
  // that scene and is valid only while it is loaded.
  BtContSceneEvents& controller() {
    world->loadSceneNow("BtController");
    frame();
    return *world->findComponent<BtContSceneEvents>();
  }
  // Buttons and texts are paired by index, and a host counts as listed when its button is active;
  // the order is the one on screen.
  static std::vector<std::string> shownHosts(const BtContSceneEvents& ev) {
    std::vector<std::string> out;
    for (size_t k = 0; k < ev.EndPointNameButton.size(); ++k)
      if (ev.EndPointNameButton[k]->activeSelf()) out.push_back(ev.EndPointNameText[k]->text());
    return out;
  }
};

TEST_F(Screens, ALostHostLeavesTheOthersInOrderAndTheButtonsFollow) {
  auto& ev = controller();
  ev.EndPointFound("a", "A");
  ev.EndPointFound("b", "B");
  ev.EndPointFound("c", "C");
  ev.EndPointFound("b", "B");  // found again: listed once
  ev.EndPointLost("b");
  // Losing an id that was never listed changes nothing.
  ev.EndPointLost("nobody");
  EXPECT_EQ(shownHosts(ev), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(ev.epCount, 2);
  // The index counts in the list as it is now: with "b" gone, button 1 stands for "c", and a list
  // left unshifted would join the wrong host.
  ev.EndPointClicked(1);
  EXPECT_EQ(NWInfo::selectedEndpoint, "c");
  EXPECT_TRUE(ev.m_bJoining);
}

TEST_F(Screens, ASeventhHostIsNotListedAndASearchAgainEmptiesTheList) {
  auto& ev = controller();
  // Finds id0 to id6; six buttons are filled and the seventh host is dropped.
  for (int k = 0; k < 7; ++k) ev.EndPointFound(std::string("id").append(std::to_string(k)), std::string("H").append(std::to_string(k)));
  EXPECT_EQ(shownHosts(ev).size(), 6u);
  ev.StartDiscovery();
  EXPECT_TRUE(shownHosts(ev).empty());
  // The new search forgets the old hosts, so one already seen is listed again, now as the first.
  ev.EndPointFound("id3", "H3");
  EXPECT_EQ(shownHosts(ev), std::vector<std::string>{"H3"});
}

TEST_F(Screens, ARejectedJoinGrowsDotsAndStartsOverPastTwentyCharacters) {
  auto& ev = controller();
  // Set by hand because the answer is passed in directly, without a host having been clicked.
  ev.m_bJoining = true;
  ev.JoinResult("Connection request answered: responseStatus: Rejected local client id: 1 remote client ID: x");
  EXPECT_EQ(ev.JoiningText->text(), "rejected!!! ");
  EXPECT_TRUE(ev.m_bJoining);
  std::vector<std::string> seen;
  for (int i = 0; i < 16 * 10; ++i) {
    frame();
    // Keeps only changes of the text, so seen is the sequence of distinct labels and not one entry
    // per frame.
    if (seen.empty() || seen.back() != ev.JoiningText->text()) seen.push_back(ev.JoiningText->text());
  }
  // The text has 12 characters, so eight dots make exactly 20; one more would pass the limit, and
  // the label starts over with "Joining".
  EXPECT_NE(std::find(seen.begin(), seen.end(), "rejected!!! ........"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Joining"), seen.end());
  for (const auto& s : seen) EXPECT_LE(s.size(), 20u) << s;
}

TEST_F(Screens, TheCountdownStepsOncePerSecondAndStopsWithinATenth) {
  auto& ev = controller();
  ev.StartDiscovery();  // at this frame's time: 15
  EXPECT_EQ(ev.SearchInterruptText->text(), "Searching for games... 15  (stop)");
  // The world steps 30 frames a second: one second takes 15 to 14, and the 60 frames after it take
  // 14 to 12.
  frame(30);
  EXPECT_EQ(ev.SearchInterruptText->text(), "Searching for games... 14  (stop)");
  frame(60);
  EXPECT_EQ(ev.SearchInterruptText->text(), "Searching for games... 12  (stop)");
  EXPECT_TRUE(ev.SearchInterruptButton->activeSelf());
  ev.SearchInterruptClick();
  // The stop does not wait for the next whole second of the countdown; three frames are enough for
  // the buttons to change places.
  frame(3);  // 0.1 s
  EXPECT_FALSE(ev.SearchInterruptButton->activeSelf());
  EXPECT_TRUE(ev.StartDiscoveryButton->activeSelf());
}

TEST_F(Screens, AJoinedControllerSendsItsPadToTheHost) {
  auto host = std::make_unique<LoopbackLink>(net, "tv", kService);
  host->initialize({});
  auto inbox = std::make_shared<Inbox>();
  // The callback uses host by reference, so the host has to outlive its advertising; it accepts
  // every request at once and collects messages in the inbox.
  host->startAdvertising("TV", {kService}, 0, {}, [&](const std::string& id, const std::string&, const Bytes&) {
    host->acceptConnectionRequest(id, {0}, inbox);
  });
  auto& ev = controller();
  // Both ends move only when polled or stepped, so the test alternates them until the
  // advertisement has reached the controller.
  for (int i = 0; i < 4; ++i) {
    host->poll();
    frame();
  }
  ASSERT_EQ(shownHosts(ev), std::vector<std::string>{"TV"});
  ev.EndPointClicked(0);
  for (int i = 0; i < 40; ++i) {
    host->poll();
    frame();
  }
  EXPECT_EQ(ev.JoiningText->text(), "accepted!!! ");
  EXPECT_TRUE(ev.ControllerPad->activeSelf());
  EXPECT_FALSE(ev.BtDiscoverPanel->activeSelf());
  ev.FireButtonPressed();
  ev.BackRemoteButtonPressed();
  host->poll();
  frame();
  host->poll();
  // One byte for each press, in the order pressed: fire arrives as 2 and back as 5.
  EXPECT_EQ(inbox->messages, (std::vector<Bytes>{{2}, {5}}));
}

TEST_F(Screens, NoOnThePermissionDialogOffersToAskAgain) {
  // Without the location permission the scene puts the dialog in front and keeps its tool canvas
  // hidden.
  context.device().locationGranted = false;
  auto& ev = controller();
  frame(2);
  auto* dialog = world->findComponent<PermissionsRationaleDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(ev.ToolCanvasGo[0]->activeSelf());
  world->findObject("No")->get<vx::Button>()->click();
  frame(20);
  EXPECT_EQ(world->findComponent<PermissionsRationaleDialog>(), nullptr);
  EXPECT_TRUE(ev.AskPermAgainButton->activeSelf());
  EXPECT_TRUE(ev.SeePermVideoButton->activeSelf());
  // Asking again brings the dialog back, so a first No is not final; Yes grants the permission and
  // shows the canvas.
  ev.AskPermAgainClicked();
  frame(2);
  world->findObject("Yes")->get<vx::Button>()->click();
  frame(20);
  EXPECT_TRUE(context.device().locationGranted);
  EXPECT_TRUE(ev.ToolCanvasGo[0]->activeSelf());
  EXPECT_TRUE(ev.m_bDisc);
}

struct Pairing : Screens {
  // The panel registers itself as the static instance when its scene loads, and the reference is
  // good only until that scene closes.
  BtServerUI& panel() {
    world->loadSceneNow(BtServerUI::kScene);
    return *BtServerUI::instance;
  }
  // Steps until the panel has counted `n` frames.
  void untilPanelFrame(BtServerUI& ui, int n) {
    while (ui.iFrameCount < n) frame();
  }
};

TEST_F(Pairing, WaitingIsFirstShownAtFrame128) {
  auto& ui = panel();
  // The count is of frames already done, so at 128 the frame numbered 128 is still to come; the
  // step that raises it to 129 handles it.
  untilPanelFrame(ui, 128);
  EXPECT_EQ(ui.StatusConnText->text(), "");
  untilPanelFrame(ui, 129);
  EXPECT_EQ(ui.StatusConnText->text(), "WAITING FOR CONNECTION !!!");
  EXPECT_TRUE(own->advertising());
}

TEST_F(Pairing, ARefusedPlayAtFrame200KeepsItsErrorUntilFrame608) {
  auto& ui = panel();
  untilPanelFrame(ui, 200);
  ui.PlayButtonClick();
  // With no phone joined the play button starts nothing: no scene is pending and the status line
  // says why.
  EXPECT_EQ(world->pendingScene(), "");
  const std::string error = ui.StatusConnText->text();
  EXPECT_EQ(error.rfind("Error!!!", 0), 0u);
  // The status is renewed on every 32nd frame, and 608 is 19 times 32. Earlier renewals, such as
  // the one at 224, must leave the error standing.
  untilPanelFrame(ui, 608);
  EXPECT_EQ(ui.StatusConnText->text(), error);
  untilPanelFrame(ui, 609);
  EXPECT_EQ(ui.StatusConnText->text(), "WAITING FOR CONNECTION !!!");
}

TEST_F(Pairing, OnlyAFireOfSlotZeroOrOneStartsTheGame) {
  auto& ui = panel();
  frame();
  joined("p1");
  joined("p2");
  RawPhone& third = joined("p3");
  // One past 64, so the 32nd-frame check has run with all three phones joined.
  untilPanelFrame(ui, 65);
  EXPECT_EQ(ui.StatusConnText->text(), "");  // more than two phones: the status line is left as it was
  EXPECT_EQ(ui.DebugText->text(), "P1    p1\nP2    p2\nP3    p3\n");
  // The third phone is in slot 2, so the same fire message that starts the game from slot 0 has no
  // effect.
  third.send("host", {2});
  frame(2);
  EXPECT_EQ(world->currentScene(), BtServerUI::kScene);
  phones[0]->send("host", {2});
  frame(2);
  EXPECT_EQ(world->currentScene(), "Menu");
  EXPECT_FALSE(own->advertising());  // the panel closed with its scene
}

// The panel's copy of the gamepad assignment: its reset leaves the stored pads alone.
TEST_F(Pairing, ResettingThePadsHereKeepsTheStoredAssignment) {
  game::keys::write(context.store(), game::keys::kGamepadSet, 1);
  game::keys::write(context.store(), game::keys::gamepadName(1), "Couch Pad");
  panel();
  frame(2);
  auto* pads = world->findComponent<GamepadConfig>();
  ASSERT_NE(pads, nullptr);
  EXPECT_TRUE(pads->pairingPanelCopy);
  // Only the assignment in memory is cleared, as the index of -1 shows; the store keeps the pad
  // for the game itself.
  pads->ResetGamepadClicked();
  EXPECT_EQ(game::keys::read(context.store(), game::keys::kGamepadSet), 1);
  EXPECT_EQ(game::keys::read(context.store(), game::keys::gamepadName(1)), "Couch Pad");
  EXPECT_EQ(game::GlobalQV::iP1ControllerIndex, -1);
}

TEST_F(Pairing, PingingShowsEachPhonesAnswerForFiveSeconds) {
  auto& ui = panel();
  frame();
  RawPhone& p = joined("p1");
  ui.PingAll();
  frame(2);
  ASSERT_EQ(p.inbox->messages.size(), 1u);
  EXPECT_EQ(p.inbox->messages[0][0], 6);
  // The answer is a 14 followed by a four-byte number; all bits set read as a signed -1, which the
  // status line shows with the phone's name and slot.
  p.send("host", {14, 0xFF, 0xFF, 0xFF, 0xFF});
  frame(40);  // the 32nd-frame check leaves the answers alone while pinging
  EXPECT_EQ(ui.StatusConnText->text(), "-1  from: p1 P0\n");
  // With the 42 frames before, this makes 192 since the ping, or 6.4 seconds at 30 frames a
  // second, so the five seconds are over and the usual text is back.
  frame(150);
  EXPECT_FALSE(ui.m_bIsPinged);
  EXPECT_EQ(ui.StatusConnText->text(), ui.strConnText1);
}

}  // namespace
