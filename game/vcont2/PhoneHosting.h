#pragma once
// Hosting phones straight from the command line (--phones): phone control on, the link
// advertising, and one announcement once it does, so a couch game or a test needs no menus.
// Lives on an object kept across scene loads.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace vx {
class World;
}

namespace vcont2 {

class PhoneHosting : public vx::Behaviour {
 public:
  // Told once, when the link advertises: the name phones see and the port they reach.
  using Announce = std::function<void(const std::string& name, uint16_t port)>;

  static void start(vx::World& world, Announce announce);

  void onUpdate() override;

 private:
  Announce announce_;
  bool announced_ = false;
  bool problemLogged_ = false;
};

}  // namespace vcont2
