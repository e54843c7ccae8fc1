/*
 * Offers the last game as a replay on the game-over screen. addTo() hangs the component on the
 * screen's object and links the button's click to Keep(), onUpdate() shows the button while
 * LastGameRecorder has a game and the tally is done, and Keep() writes the file and reports the
 * outcome in the texts.
 */
#include "game/scenes/KeepReplay.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/scenes/LastGame.h"
#include "game/screens/GameOverManager.h"
#include "game/screens/ScreenLayout.h"

void KeepReplayButton::addTo(vx::World& world) {
  vx::Object* button = world.findObject(kButton);
  vx::Object* host = world.findObject(GameOverManager::kScene);
  if (!button || !host) return;  // a layout without it: nothing offered
  // On the screen's own object: the button is hidden while there is nothing to offer.
  auto* keeper = host->add<KeepReplayButton>();
  keeper->button_ = button;
  keeper->note_ = world.findObject(kNote);
  if (auto* b = button->get<vx::Button>()) {
    // The click handler holds a Ref and tests it, so a click after the component is gone does
    // nothing.
    const vx::Ref<KeepReplayButton> self = keeper;
    b->setOnClick([self] {
      if (self) self->Keep();
    });
  }
}

void KeepReplayButton::onStart() {
  game::setShown(button_.get(), false);
  game::setText(game::ScreenLayout::labelOf(note_.get()), "");
}

void KeepReplayButton::onUpdate() {
  const auto* screen = world().findComponent<GameOverManager>();
  const bool resultUp = screen && screen->tallyDone() && !(screen->GameCompleteObject && screen->GameCompleteObject->activeSelf());
  const bool offer = resultUp && LastGameRecorder::of(world()).hasGame();
  if (button_ && button_->activeSelf() != offer) game::setShown(button_.get(), offer);
}

void KeepReplayButton::Keep() {
  // One successful keep is enough; a failed one leaves kept_ false, so another click tries again.
  if (kept_) return;
  std::string error;
  const auto file = LastGameRecorder::of(world()).keep(error);
  if (!file) {
    vx::log::warn("replay: ", error);
    game::setText(game::ScreenLayout::labelOf(note_.get()), "The replay could not be kept");
    return;
  }
  kept_ = true;
  vx::log::info("replay kept in ", file->string());
  game::setText(game::ScreenLayout::labelOf(button_.get()), kKept);
  game::setText(game::ScreenLayout::labelOf(note_.get()), std::string(LastGameRecorder::kFolder) + "/" + file->filename().string());
}
