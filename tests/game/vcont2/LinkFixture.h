#pragma once
// A host world whose link is an in-process one, with raw links standing in for the phones (or,
// for the phone's side, a raw link standing in for the host), so a test says exactly which
// bytes arrive and sees exactly which go out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/LinkService.h"
#include "engine/sdk/LoopbackLink.h"
#include "engine/runtime/Context.h"
#include "game/vcont2/NWInfo.h"
#include "game/vcont2/VController.h"

namespace link_test {

using vcont2::NWInfo;
using vcont2::VController;
using vx::sdk::Bytes;
using vx::sdk::LoopbackLink;
using vx::sdk::LoopbackNetwork;

inline constexpr const char* kService = "test.service";

// Records what a raw link receives.
struct Inbox : vx::sdk::MessageListener {
  std::vector<Bytes> messages;
  std::vector<std::string> senders;
  int disconnections = 0;
  void onMessageReceived(const std::string& from, const Bytes& data, bool) override {
    senders.push_back(from);
    messages.push_back(data);
  }
  void onRemoteEndpointDisconnected(const std::string&) override { ++disconnections; }
};

// A phone as the host sees it: a raw link that joins and sends bytes.
struct RawPhone {
  std::unique_ptr<LoopbackLink> link;
  std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
  vx::sdk::ConnectionStatus answer = vx::sdk::ConnectionStatus::ErrorTimeout;
  bool answered = false;

  RawPhone(std::shared_ptr<LoopbackNetwork> net, std::string id) : link(std::make_unique<LoopbackLink>(net, id, kService)) {
    link->initialize({});
    link->poll();
  }
  void join(const std::string& host) {
    link->sendConnectionRequest(link->endpointId(), host, {0}, [this](const vx::sdk::ConnectionResponse& r) {
      answered = true;
      answer = r.status;
    }, inbox);
  }
  void send(const std::string& host, Bytes bytes) { link->sendUnreliable({host}, bytes); }
};

inline void resetLinkStatics() {
  NWInfo::selectedEndpoint.clear();
  NWInfo::m_siConnCount = 0;
  VController::Up = VController::Down = VController::Left = VController::Right = VController::Fire = VController::StartBtn = {};
}

struct LinkWorld : ::testing::Test {
  std::shared_ptr<LoopbackNetwork> net = std::make_shared<LoopbackNetwork>();
  vx::Context context;  // before the world: it outlives it
  std::unique_ptr<vx::World> world;
  LoopbackLink* own = nullptr;  // this world's link
  std::vector<std::unique_ptr<RawPhone>> phones;

  void SetUp() override {
    vx::log::setQuiet(true);
    resetLinkStatics();
    world = std::make_unique<vx::World>(context);
    auto link = std::make_unique<LoopbackLink>(net, "host", kService);
    own = link.get();
    world->addService(std::make_unique<vx::sdk::LinkService>(std::move(link)));
    NWInfo::init(*world);
  }
  void TearDown() override {
    phones.clear();
    world.reset();
    resetLinkStatics();
    vx::log::setQuiet(false);
  }

  NWInfo& nw() { return *NWInfo::instance; }
  // One frame of the world and one poll of every phone.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world->stepFrames(1);
      for (auto& p : phones) p->link->poll();
    }
  }
  // The host advertising, as the pairing panel starts it.
  void host() {
    nw().StartServer();
    nw().Advertise();
    frame();
  }
  RawPhone& phone(const std::string& id) {
    phones.push_back(std::make_unique<RawPhone>(net, id));
    return *phones.back();
  }
  // A phone that has joined the host.
  RawPhone& joined(const std::string& id) {
    RawPhone& p = phone(id);
    p.join("host");
    frame(2);
    return p;
  }
};

}  // namespace link_test
