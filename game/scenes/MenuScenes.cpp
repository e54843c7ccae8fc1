/*
 * Ties each menu scene's name to the function that builds its screen, so that the world can load
 * the scenes by name. Registering builds nothing yet; the builders get the world to fill as their
 * argument.
 */
#include "game/scenes/MenuScenes.h"

#include "game/audio/AudioTestSceneScript.h"

#include "engine/core/World.h"
#include "game/ads/HarnessRunner.h"
#include "game/scenes/AttractMode.h"
#include "game/screens/AdNavMessageScript.h"
#include "game/screens/LevelPickManager.h"
#include "game/screens/LevelSetPick.h"
#include "game/screens/MainMenu.h"
#include "game/screens/OptionsScreen.h"

namespace game {

void MenuScenes::registerAll(vx::World& world) {
  world.registerScene("Menu", [](vx::World& w) {
    MainMenu::build(w, false);
    AttractMode::addTo(w);
  });
  world.registerScene(AudioTestSceneScript::kScene, [](vx::World& w) { AudioTestSceneScript::build(w); });
  // Differs from "Menu" only in the flag given to MainMenu::build(); a change to how one of the
  // two is put together usually belongs in both.
  world.registerScene("MenuTV", [](vx::World& w) {
    MainMenu::build(w, true);
    AttractMode::addTo(w);
  });
  world.registerScene("LevelSetPick", [](vx::World& w) { LevelSetPick::build(w); });
  world.registerScene("LevelPick", [](vx::World& w) { LevelPickManager::build(w); });
  world.registerScene(HarnessRunner::kScene, [](vx::World& w) { HarnessRunner::build(w); });
  world.registerScene("AdNavMessage", [](vx::World& w) { AdNavMessageScript::build(w); });
  world.registerScene(OptionsScreen::kScene, [](vx::World& w) { OptionsScreen::build(w); });
}

}  // namespace game
