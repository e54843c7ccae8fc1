#pragma once
// The battle in every level scene: the HUD canvas ("Tool-Canvas") with the input root
// ("Controller"), the lives label and the enemy panel; the players, the base, the map border, the
// sound player and the battle controller. The level scenes themselves (camera, map, loader) are
// the map loader's; this adds its step to them.
namespace game {
struct LevelSceneInfo;
}
namespace vx {
class World;
}

class BattleScene {
 public:
  static constexpr const char* kToolCanvas = "Tool-Canvas";
  static constexpr const char* kController = "Controller";

  // The battle's templates, its step in the level scenes, and the "GameOver" scene until the
  // game-over screens land. Call after the tank templates and before the level scenes.
  static void registerAll(vx::World& world);
  // Lays out the battle of one level scene.
  static void build(vx::World& world, const game::LevelSceneInfo& info);
};
