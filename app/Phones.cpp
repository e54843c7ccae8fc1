#include <iostream>

#include "app/Run.h"
#include "game/vcont2/PhoneHosting.h"

namespace app {

void hostPhones(vx::World& world) {
  // One line on standard output, flushed at once: a script or test waits for it.
  vcont2::PhoneHosting::start(world, [](const std::string& name, uint16_t port) {
    std::cout << "link: " << name << " " << port << std::endl;
  });
}

void announcePad(const std::string& address) { std::cout << "pad: " << address << std::endl; }

}  // namespace app
