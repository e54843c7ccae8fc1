#pragma once
// The menu scenes: "Menu" and "MenuTV" (the main menus), "LevelSetPick", "LevelPick" and
// "AdNavMessage" (the interlude before a level when phones are the controllers).
// Each lays out its screen from its layout file under assets/layouts.
namespace vx {
class World;
}

namespace game {

class MenuScenes {
 public:
  static void registerAll(vx::World& world);
};

}  // namespace game
