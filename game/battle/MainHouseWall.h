#pragma once
// The eight tiles that ring the base on its left, top and right. The tiles hang on this object,
// so removing it removes the whole wall at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {
class MapGame;
}

class MainHouseWall : public vx::Behaviour {
 public:
  std::string brick;  // tile templates tagged "Brick" and "Rock"
  std::string rock;
  vx::Ref<game::MapGame> map;

  void makeBrickWall(vx::Vec2 centrePoint);
  void makeRockwall(vx::Vec2 centrePoint);
  void DestroyWall();

  void onStart() override;

 private:
  void makeWall(const std::string& tile, vx::Vec2 centrePoint);
  float tileWidth() const;
};
