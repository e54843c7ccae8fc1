/*
 * Offers two level sets or a direct start of the current set's highest unlocked level. onStart
 * writes that set and level into the button's text. Choosing a set stores it and opens the level
 * picker, while the direct start must itself store what the picker would have stored.
 */
#include "game/screens/LevelSetPick.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/ButtonEvent.h"
#include "game/screens/LevelRange.h"
#include "game/screens/ScreenLayout.h"

void LevelSetPick::onStart() {
  const int set = game::LevelRange::currentSet(context());
  const int top = game::LevelRange::highestUnlocked(context(), set, 1);
  std::string text = strFormat;
  // Works on a copy of the format and replaces the first "{0}" and "{1}", three characters each; a
  // placeholder that is not there is passed over.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(set));
  if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, std::to_string(top));
  game::setText(game::ScreenLayout::labelOf(PlayLastSetHighestLevelButtonText.get()), text);
  SetMessage("");
  selectDefault();
}

// 0 and 1 choose a set, -1 plays at once, and other values do nothing.
void LevelSetPick::LevelSetSelected(int ii) {
  if (ii == 0 || ii == 1) {
    game::LogButtonEvent(context().analytics(), ii == 0 ? "levelsetpick_play_set0" : "levelsetpick_play_set1");
    game::GameParams::SetLevelSet(context().store(), ii);
    world().loadScene("LevelPick");
  } else if (ii == -1) {
    game::LogButtonEvent(context().analytics(), "levelsetpick_play_last_set_highest");
    const int set = game::LevelRange::currentSet(context());
    // Writes the clamped set back, so an out-of-range value does not stay in the store.
    game::GameParams::SetLevelSet(context().store(), set);
    const int level = game::LevelRange::highestUnlocked(context(), set, 1);
    // The level and the level count are stored before loading, because this way skips the picker.
    game::GameParams::SetLevelPicked(context().store(), level);
    game::keys::write(context().store(), game::keys::kNumLevels, game::LevelRange::levelCount(context(), set));
    game::MapLoader::Application_LoadLevel(world(), level);
  }
}

void LevelSetPick::build(vx::World& world) {
  vx::Object* host = world.create("LevelSetPick");
  auto* pick = host->add<LevelSetPick>();
  const vx::Ref<LevelSetPick> self = pick;
  // An argument other than "0" or "1" becomes -1 and so starts the highest level.
  const vx::UiHandlers handlers{
      {"LevelSetSelected", [self](const std::string& a) { if (self) self->LevelSetSelected(a == "1" ? 1 : a == "0" ? 0 : -1); }},
      {"OnMainMenu", [self](const std::string&) { if (self) self->OnMainMenu(); }}};
  const game::ScreenLayout screen(world, "LevelSetPick", handlers,
                                  {{"LEVEL SET 0", "LevelSetSelected", "0"}, {"LEVEL SET 1", "LevelSetSelected", "1"},
                                   {"PLAY HIGHEST LEVEL", "LevelSetSelected", "-1"}, {"BACK", "OnMainMenu", ""}});
  if (vx::Object* root = screen.root()) root->setParent(host, false);
  pick->DefaultButton = screen.get("DefaultButton");
  // Falls back to the first set's button so that something can be selected.
  if (!pick->DefaultButton) pick->DefaultButton = screen.get("LevelSetSelected0");
  pick->MessageText = screen.get("MessageText");
  pick->BackButtonGameObject = screen.get("BackButtonGameObject");
  pick->PlayLastSetHighestLevelButtonText = screen.get("PlayLastSetHighestLevelButtonText");
}
