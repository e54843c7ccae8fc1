#pragma once
// The players' base. One explosion destroys it and loses the level. It keeps a brick wall around
// its top and sides, hardened with rock for 15 s by the base-wall item.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class MainHouseWall;
class SoundManager;
namespace game {
class MapGame;
}
namespace vx {
class Animator;
}

class MainHouse : public vx::Behaviour {
 public:
  float centrePoint_x = 0;
  float centrePoint_y = 0;
  vx::Ref<game::MapGame> map;
  std::string explore_effect;  // explosion template
  vx::Ref<GameManager> gameManager;
  vx::Ref<SoundManager> soundManager;
  vx::Ref<vx::Animator> anim;  // "isShooted": the destroyed picture
  std::string wall;            // MainHouseWall template
  vx::Ref<MainHouseWall> wall_2;
  float timeLiveRockWall = 15;
  float timeLiveCounter = 0;
  bool isRockBuilded = false;
  bool isExplore = false;

  // Destroyed (the "Explore" message); only the first call counts.
  void Explore();
  // Adds eight rock tiles to the wall for timeLiveRockWall seconds.
  void createRockWall();
  // A fresh wall object, which lays its bricks when it starts.
  void createBrickWall();

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
};
