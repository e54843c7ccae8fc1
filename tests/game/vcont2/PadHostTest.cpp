// A phone's browser on the host: it joins through the same accept as a controller copy, gets
// the next slot and the same map entries, drives that slot with the same one-byte codes, is
// pinged and answers the same way, and leaving lets its buttons go.
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/sdk/pad/PadLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/vcont2/BtServerUI.h"
#include "game/vcont2/ControllerScenes.h"
#include "game/vcont2/MainMenu.h"
#include "game/vcont2/PadAddressView.h"
#include "tests/engine/sdk/PadClient.h"
#include "tests/game/vcont2/LinkFixture.h"

using namespace link_test;
using pad_test::PadClient;

namespace {

// LinkWorld is not the base here because its link is a plain LoopbackLink, while these tests need
// a PadLink with a real server behind it. The context is declared before the world so that it is
// destroyed after it.
struct PadHost : ::testing::Test {
  vx::Context context;
  std::unique_ptr<vx::World> world;
  vx::sdk::PadLink* link = nullptr;

  void SetUp() override {
    vx::log::setQuiet(true);
    resetLinkStatics();
    vx::sdk::PadServerSettings s;
    // Port 0 lets the system choose a free port, which join() then reads back from the running
    // server.
    s.port = 0;
    s.loopbackOnly = true;
    world = std::make_unique<vx::World>(context);
    // The inner loopback link is alone on a network of its own, so the endpoints that join in
    // these tests are browser pages.
    auto owned = std::make_unique<vx::sdk::PadLink>(
        std::make_unique<LoopbackLink>(std::make_shared<LoopbackNetwork>(), "host", kService), s);
    // The raw pointer is taken before ownership moves to the LinkService. It stays usable until
    // TearDown resets the world.
    link = owned.get();
    world->addService(std::make_unique<vx::sdk::LinkService>(std::move(owned)));
    NWInfo::init(*world);
    nw().StartServer();
    nw().Advertise();
    world->stepFrames(1);
  }
  void TearDown() override {
    world.reset();
    resetLinkStatics();
  }
  NWInfo& nw() { return *NWInfo::instance; }
  // Handed to PadClient and pump so that the world keeps stepping while a test waits on a socket;
  // the host would otherwise make no progress.
  std::function<void()> frame() {
    return [this] { world->stepFrames(1); };
  }
  // A page joined; `title` is the greeting that names its player.
  std::unique_ptr<PadClient> join(std::string& title) {
    auto page = std::make_unique<PadClient>(frame());
    // 101 is the HTTP status for switching protocols, so the WebSocket was accepted. The check is
    // an EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(page->connect(link->server().port(), "/ws?code=" + link->code()), 101);
    // The greeting need not be the first message, so up to three are read until one names a
    // player. The title must come in without that word, or nothing is read.
    for (int i = 0; i < 3 && title.find("player") == std::string::npos; ++i)
      if (auto m = page->read()) title = m->data;
    return page;
  }
  bool until(const std::function<bool()>& done) {
    pad_test::net::io_context idle;
    return pad_test::pump(frame(), idle, done);
  }
};

TEST_F(PadHost, PagesTakeTheNextSlotsAndDriveThem) {
  std::string first, second;
  auto one = join(first);
  auto two = join(second);
  // The page is shown its slot plus one: slot 0 is Player 1, slot 1 is Player 2.
  EXPECT_NE(first.find("\"player\":\"Player 1\""), std::string::npos) << first;
  EXPECT_NE(second.find("\"player\":\"Player 2\""), std::string::npos) << second;
  ASSERT_EQ(nw().DictFromIdIndex.size(), 2u);
  ASSERT_EQ(nw().DictFromIdName.size(), 2u);
  // Both pages connect from the same address and get the same name, so it does not matter which
  // entry comes first in the map.
  EXPECT_EQ(nw().DictFromIdName.begin()->second, "Phone 127.0.0.1");
  EXPECT_EQ(NWInfo::m_siConnCount, 2);

  one->send({0});
  two->send({2});
  // Messages cross a real socket and are not tied to a given frame, so the test steps frames until
  // both presses are in.
  ASSERT_TRUE(until([] { return VController::Up[0] && VController::Fire[1]; }));
  EXPECT_FALSE(VController::Up[1]);
  EXPECT_FALSE(VController::Fire[0]);
  one->send({8});
  ASSERT_TRUE(until([] { return !VController::Up[0]; }));
}

TEST_F(PadHost, UnknownCodesChangeNoSlot) {
  std::string title;
  auto page = join(title);
  for (uint8_t code : {uint8_t{7}, uint8_t{15}, uint8_t{255}}) page->send({code});
  // Left is sent last as a marker. A WebSocket keeps its order, so once Left shows, the three
  // unknown codes before it have been handled and the other buttons can be checked.
  page->send({3});
  ASSERT_TRUE(until([] { return VController::Left[0]; }));
  EXPECT_FALSE(VController::Up[0] || VController::Down[0] || VController::Fire[0] || VController::Right[0] || VController::StartBtn[0]);
}

TEST_F(PadHost, APingFromThePageIsAnsweredAndTheHostsPingReachesIt) {
  std::string title;
  auto page = join(title);
  page->send({6, 1, 2, 3, 4});
  auto back = page->read();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bytes(), (Bytes{14, 1, 2, 3, 4}));

  // 0 stands for no answer yet, which works as the wait condition because the expected value is
  // -1.
  int64_t answered = 0;
  std::string from;
  nw().Ping([&](int64_t value, const std::string& f) {
    answered = value;
    from = f;
  });
  auto ping = page->read();
  ASSERT_TRUE(ping);
  ASSERT_EQ(ping->data.size(), 5u);
  // Only the code is compared; the other four bytes are the ping's own payload.
  EXPECT_EQ(ping->bytes()[0], 6);
  page->send({14, 0xFF, 0xFF, 0xFF, 0xFF});
  ASSERT_TRUE(until([&] { return answered != 0; }));
  EXPECT_EQ(answered, -1);
  EXPECT_EQ(from, "from: Phone 127.0.0.1 P0");
}

TEST_F(PadHost, ClosingThePageReleasesItsButtonsAndItsEntries) {
  std::string title;
  auto page = join(title);
  page->send({0});
  page->send({2});
  ASSERT_TRUE(until([] { return VController::Up[0] && VController::Fire[0]; }));
  page->close();
  // The close reaches the host some frames later, so the test waits for the name entry to go
  // before it looks at the slots.
  ASSERT_TRUE(until([this] { return nw().DictFromIdName.empty(); }));
  EXPECT_TRUE(nw().DictFromIdIndex.empty());
  EXPECT_FALSE(VController::Up[0]);
  EXPECT_FALSE(VController::Fire[0]);

  std::string again;
  auto rejoined = join(again);
  // The count stayed at 1 when the page left, so the next page takes slot 1 and is greeted as
  // Player 2, though slot 0 is free.
  EXPECT_NE(again.find("Player 2"), std::string::npos) << "a slot is not reused: " << again;
}

// The QR picture a view shows, as the sprite library holds it.
const vx::Picture* qrOf(vx::World& world, const vcont2::PadAddressView& view) {
  // Null means either that the image is hidden or that its sprite is not in the library. The
  // caller does not own the picture it gets.
  if (!view.QrImage->visible()) return nullptr;
  const auto* sheet = world.service<vx::SpriteLibrary>().find(view.QrImage->sprite());
  return sheet ? sheet->picture.get() : nullptr;
}

TEST_F(PadHost, ThePairingPanelShowsEachRoundsAddressAsACodeAndAsText) {
  // The scenes are registered before one can be loaded by name.
  vcont2::registerControllerScenes(*world);
  world->loadSceneNow(vcont2::BtServerUI::kScene);
  world->stepFrames(1);
  auto* view = world->findComponent<vcont2::PadAddressView>();
  ASSERT_NE(view, nullptr);
  const std::string first = link->joinAddress();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(view->shown(), first);
  EXPECT_EQ(view->AddressText->text(), first);
  const vx::Picture* picture = qrOf(*world, *view);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, picture->height);
  // Four bytes for each pixel, red, green, blue and alpha.
  EXPECT_EQ(picture->rgba.size(), static_cast<size_t>(picture->width * picture->height * 4));

  // Closed and opened again: a new code, a new picture.
  vx::Object& panel = vcont2::BtServerUI::instance->object();
  // Switching the panel off and on stands in for closing and opening it, which starts a new
  // advertising round with a new join code.
  panel.setActive(false);
  panel.setActive(true);
  world->stepFrames(1);
  EXPECT_NE(link->joinAddress(), first);
  EXPECT_EQ(view->AddressText->text(), link->joinAddress());
  // Only the addresses are compared. The old picture may be gone by now and must not be read
  // through this pointer.
  EXPECT_NE(qrOf(*world, *view), picture);
}

TEST_F(PadHost, TheKitHostMenuShowsTheAddressOnlyWhileItAdvertises) {
  vcont2::registerControllerScenes(*world);
  world->loadSceneNow("MainMenu");
  world->stepFrames(1);
  auto* menu = world->findComponent<vcont2::MainMenu>();
  auto* view = world->findComponent<vcont2::PadAddressView>();
  ASSERT_TRUE(menu && view);
  menu->Advertise();
  // No frame is stepped after Advertise or StopAdvertising, so the view has to change within the
  // call itself.
  EXPECT_EQ(view->AddressText->text(), link->joinAddress());
  EXPECT_NE(qrOf(*world, *view), nullptr);
  menu->StopAdvertising();
  EXPECT_EQ(view->AddressText->text(), "");
  EXPECT_EQ(qrOf(*world, *view), nullptr);
}

}  // namespace
