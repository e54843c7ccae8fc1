#pragma once
// The phone-controller scenes: "BtController" (this device as a controller), the kit's host
// menu "MainMenu" and controller screen "ControllerScene", and the pairing panel's own scene;
// and the phones as a source of every menu's navigation.
namespace vx {
class World;
}

namespace vcont2 {

void registerControllerScenes(vx::World& world);

}  // namespace vcont2
