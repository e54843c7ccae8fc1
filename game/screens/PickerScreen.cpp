/*
 * Drives the message line and the two-step Back of a picker screen. The first Back puts up the
 * prompt and arms a countdown; a second one while it is pending loads the menu. When the countdown
 * ends, or another key is pressed, the empty message brings the back button again.
 */
#include "game/screens/PickerScreen.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreenLayout.h"
#include "game/vcont2/VCUtil.h"
#include "game/vcont2/VController.h"

void PickerScreen::SetMessage(const std::string& s1) {
  game::setText(game::ScreenLayout::labelOf(MessageText.get()), s1);
  game::setShown(MessageText.get(), !s1.empty());
  game::setShown(BackButtonGameObject.get(), s1.empty());
}

void PickerScreen::OnMainMenu() { world().loadScene("Menu"); }

void PickerScreen::selectDefault() {
  if (DefaultButton) world().service<vx::UiSystem>().select(DefaultButton.get());
}

void PickerScreen::onUpdate() {
  auto& ui = world().service<vx::UiSystem>();
  // Back is tested before any other key, so that a second Back leaves the screen instead of
  // cancelling its own countdown.
  if (vcont2::VController::IsRemoteBack() || ui.cancelPressed()) {
    if (back_.pending()) {
      OnMainMenu();
      return;
    }
    SetMessage("Press [<-] Again for Main Menu");
    selectDefault();
    back_.arm(*this, game::ScreenLayout::labelOf(MessageText.get()), 3.0f, [this] { SetMessage(""); });
  } else if (world().service<vx::Input>().anyKeyPressed() && back_.pending()) {
    back_.clear();
    SetMessage("");
  }
}
