#pragma once
// The map description of a level scene: where the players and the enemies come in, and the tile
// size. Sets the camera's zoom when the scene starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/MapLayout.h"

namespace vx {
class Object;
}

namespace game {

class MapGame : public vx::Behaviour {
 public:
  static constexpr float kCameraHalfHeight = 3.24f;

  vx::Ref<vx::Object> playerSpawnPoint;
  vx::Ref<vx::Object> botSpwanPoint_1;
  vx::Ref<vx::Object> botSpwanPoint_2;
  vx::Ref<vx::Object> botSpwanPoint_3;
  vx::Ref<vx::Object> botSpwanPoint_4;
  vx::Ref<vx::Object> botSpwanPoint_5;
  float titleWidth = MapLayout::kTileSize;  // the tile size; the base's wall is laid out in it
  float titleHeight = MapLayout::kTileSize;
  int sizeWidth = 82;
  int sizeHeight = 82;

  void onStart() override;
};

}  // namespace game
