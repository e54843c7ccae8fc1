#pragma once
// Stand-in for the "GameOver" scene until the game-over screens land: it shows the stored
// outcome and score of the level that just ended.
namespace vx {
class World;
}

class GameOverStandIn {
 public:
  static constexpr const char* kScene = "GameOver";
  static void registerScene(vx::World& world);
};
