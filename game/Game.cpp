/*
 * Runs the registration calls one after another on the same world: the empty scene, tank
 * templates, battle, level, menu and controller scenes, then display options and the last-game
 * recorder. Only the empty scene is defined here, and its builder adds nothing.
 */
#include "game/Game.h"

#include "engine/core/World.h"
#include "game/battle/TankTemplates.h"
#include "game/levels/LevelScenes.h"
#include "game/progress/DisplayOptions.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/LastGame.h"
#include "game/scenes/MenuScenes.h"
#include "game/vcont2/ControllerScenes.h"

namespace game {

void registerContent(vx::World& world) {
  // A scene with nothing in it: the headless pipeline's smoke test.
  world.registerScene("Empty", [](vx::World&) {});
  registerTankTemplates(world);
  BattleScene::registerAll(world);
  LevelScenes::registerAll(world);
  MenuScenes::registerAll(world);
  vcont2::registerControllerScenes(world);
  display_options::bind(world);
  LastGameRecorder::of(world);
}

}  // namespace game
