#pragma once
// Finds the player tanks and the map when the scene starts. The camera stays where the scene
// puts it: following is switched on but never done.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;
namespace game {
class MapGame;
}

class CameraControler : public vx::Behaviour {
 public:
  bool isFollow = true;
  vx::Ref<Player> player;
  vx::Ref<Player> player2;
  vx::Ref<game::MapGame> map;

  void onStart() override;
};
