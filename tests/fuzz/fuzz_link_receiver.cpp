// Any bytes as datagrams at the host's link port, with one phone connected: the frame parser,
// the token and source checks and the phone-controller message handling must take them all,
// and only the connected phone's slot (0) may ever change.
//
// Input: records of [source byte][length byte][that many bytes]. Source bit 0: from the
// phone's address (else a stranger's); bit 1: the phone's token written into bytes 4-11, so
// the fuzzer reaches the message handling behind the checks; bit 2: a frame is stepped after.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/LinkService.h"
#include "engine/sdk/udp/UdpLink.h"
#include "game/vcont2/NWInfo.h"
#include "game/vcont2/VController.h"

using vcont2::NWInfo;
using vcont2::VController;
using namespace vx::sdk;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::log::setLevel(vx::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NWInfo::m_siConnCount = 0;
  NWInfo::selectedEndpoint.clear();
  VController::Up = VController::Down = VController::Left = VController::Right = VController::Fire = VController::StartBtn = {};

  UdpLinkSettings settings;
  settings.serviceId = "fuzz.service";
  settings.probeBroadcast = false;
  auto owned = std::make_unique<UdpLink>(settings);
  UdpLink& link = *owned;
  {
    vx::Context context;
    vx::World world(context);
    world.addService(std::make_unique<LinkService>(std::move(owned)));
    NWInfo::init(world);
    NWInfo::instance->StartServer();
    NWInfo::instance->Advertise();
    world.stepFrames(1);

    // The phone joins, as its request would arrive (its answers go to a closed loopback port).
    const UdpAddress phone{UdpAddress::kLoopback, 9};
    link.handleDatagram(phone, udp::FrameWriter(udp::FrameKind::Request, 77).text("fuzz.service").text("phone").bytes(std::vector<uint8_t>{0}).data(), true);
    if (NWInfo::instance->DictFromIdIndex.size() != 1) __builtin_trap();
    const auto facts = link.peerFacts(NWInfo::instance->DictFromIdIndex.begin()->first);
    if (!facts) __builtin_trap();

    size_t at = 0;
    while (at + 2 <= size) {
      const uint8_t source = data[at];
      const size_t length = data[at + 1];
      at += 2;
      std::vector<uint8_t> datagram(data + at, data + at + std::min(length, size - at));
      at += datagram.size();
      if ((source & 2) && datagram.size() >= udp::kHeaderSize)
        for (int i = 0; i < 8; ++i) datagram[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(facts->token >> (8 * i));
      link.handleDatagram((source & 1) ? phone : UdpAddress{UdpAddress::kLoopback, 10}, datagram, true);
      if (source & 4) world.stepFrames(1);
    }
    world.stepFrames(1);
    // Slots 1 to 3 belong to nobody: nothing may have set them (slot 0 may be anything).
    for (auto* slots : {&VController::Up, &VController::Down, &VController::Left, &VController::Right, &VController::Fire,
                        &VController::StartBtn})
      for (size_t s = 1; s < VController::Slots{}.size(); ++s)
        if ((*slots)[s]) __builtin_trap();
  }
  return 0;
}
