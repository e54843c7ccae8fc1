/*
 * Switches phone control on, starts the host link, then watches it from onUpdate until it
 * advertises and the announcement can go out.
 */
#include "game/vcont2/PhoneHosting.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/LinkService.h"
#include "game/progress/GlobalQV.h"
#include "game/vcont2/NWInfo.h"

namespace vcont2 {

void PhoneHosting::start(vx::World& world, Announce announce) {
  game::GlobalQV::m_sbPhoneControl = true;
  // Must come first: the next two calls go through NWInfo::instance.
  NWInfo::init(world);
  NWInfo::instance->StartServer();
  NWInfo::instance->Advertise();
  vx::Object* o = world.create("PhoneHosting");
  o->add<PhoneHosting>()->announce_ = std::move(announce);
  world.keepAcrossScenes(o);
}

void PhoneHosting::onUpdate() {
  auto* service = world().findService<vx::sdk::LinkService>();
  if (!service || announced_) return;
  auto& link = service->link();
  if (link.advertising()) {
    announced_ = true;
    if (announce_) announce_(DeviceName(context()), link.listenPort());
  } else if (!link.problem().empty() && !problemLogged_) {
    // The problem is logged once, but the watching goes on: a link that advertises later is still
    // announced.
    problemLogged_ = true;
    vx::log::warn("phones cannot join: ", link.problem());
  }
}

}  // namespace vcont2
