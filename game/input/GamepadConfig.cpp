/*
 * Turns the connected joysticks into buttons, and clicks on them into pad indexes for the two
 * players, kept in GlobalQV for this run and in the store for later ones. onStart or SelectDefault
 * fills the panel, and onUpdate refills it when the joystick list differs from the one last shown.
 * iPlayerSelected is the state shared by the steps: ShowSelected labels and stores a pad under
 * that player number, so callers set it first. A stored assignment is shown through
 * markStoredPads; without one the selection goes to the next free button.
 */
#include "game/input/GamepadConfig.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/ScreenLayout.h"

namespace keys = game::keys;
using game::GlobalQV;

namespace {

// The stored-name matching cuts names the same way and then compares them exactly. For "  Pad "
// first is 2 and the last kept position is 4, so 3 characters are taken.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // A name of nothing but whitespace has no first position, and substr would throw on npos.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

vx::Label* labelOf(const vx::Ref<vx::Object>& o) { return game::ScreenLayout::labelOf(o.get()); }

constexpr const char* kNoGamepads = "No Gamepads / Controllers Found - Please Attach controllers before configuring.";
constexpr vx::Color kPlayer1{1, 0.92f, 0.016f, 1};  // yellow
constexpr vx::Color kPlayer2{0, 1, 0, 1};           // green

}  // namespace

void GamepadConfig::onCreate() {
  registerInstance();
  for (auto& b : GamepadNamesButton) game::setShown(b.get(), false);
}

void GamepadConfig::onDestroy() { unregisterInstance(); }

void GamepadConfig::setStatus(const std::string& s) { game::setText(labelOf(StatusText), s); }

std::vector<std::string> GamepadConfig::joystickNames() const { return world().service<vx::Input>().joystickNames(); }

void GamepadConfig::onStart() {
  game::setShown(DebugText.get(), false);
  if (!filled_) setStatus("");
  // Opened by the menu before its first frame, the panel has been filled already (SelectDefault).
  if (filled_) return;
  for (auto& p : WhichPlayerText) game::setShown(p.get(), false);
  DetectGamepad();
  if (joystickNames().empty()) setStatus(kNoGamepads);
}

void GamepadConfig::onUpdate() {
  // A pad plugged in or out while the panel is open: the list is shown again as it is now.
  if (!object().activeInHierarchy()) return;
  // PopulateOnScreenGamepadInfo copies the new list to shownNames_, so one change causes one
  // refill instead of one in each frame.
  if (joystickNames() != shownNames_) SelectDefault();
}

bool GamepadConfig::DetectGamepad() {
  setStatus("Detecting Gamepads...");
  PopulateOnScreenGamepadInfo();
  if (!GamepadNamesButton.empty()) world().service<vx::UiSystem>().select(GamepadNamesButton[0].get());
  const size_t count = joystickNames().size();
  setStatus("Gamepad Detection Complete.\n" + std::to_string(count) + " Gamepad(s) detected!");
  // Each status replaces the one before it within this call, so this prompt is the one that stays,
  // unless onStart then finds no joysticks.
  setStatus("Select Player-1 Controller");
  iPlayerSelected = 0;
  if (keys::read(context().store(), keys::kGamepadSet) == 1) {
    markStoredPads();
    SelectTargetGameObject = ResetButton;
    InvokeSelectControl(0.2f);
  } else {
    InvokeUpdateSelected();
  }
  return false;
}

// With 5 joysticks and 4 buttons, 4 are shown while the status says 5; with 2 joysticks the last
// two buttons are hidden. GamepadNamesText is indexed by the same k, so it needs an entry for each
// button shown.
void GamepadConfig::PopulateOnScreenGamepadInfo() {
  const auto names = joystickNames();
  shownNames_ = names;
  const size_t shown = std::min(names.size(), GamepadNamesButton.size());
  for (size_t k = 0; k < shown; ++k) {
    const std::string name = trimmed(names[k]);
    game::setText(labelOf(GamepadNamesText[k]), name.empty() ? "(disconnected)" : name);
    game::setShown(GamepadNamesButton[k].get(), true);
  }
  setStatus(std::to_string(names.size()) + " Gamepad(s) detected!");
  for (size_t k = shown; k < GamepadNamesButton.size(); ++k) game::setShown(GamepadNamesButton[k].get(), false);
}

// An index outside the buttons, such as -1 for a player without a pad, is passed over, so callers
// need not check it.
void GamepadConfig::ShowSelected(int k, bool selected) {
  if (k < 0 || k >= static_cast<int>(GamepadNamesButton.size())) return;
  const auto i = static_cast<size_t>(k);
  if (selected) {
    if (auto* l = labelOf(WhichPlayerText[i])) {
      l->setText(std::string("P").append(std::to_string(iPlayerSelected)));
      if (iPlayerSelected == 1) l->setColor(kPlayer1);
      else if (iPlayerSelected == 2) l->setColor(kPlayer2);
    }
    game::setShown(WhichPlayerText[i].get(), true);
    auto* name = labelOf(GamepadNamesText[i]);
    // The stored name is the label's text, already trimmed, so the panel has to be filled before a
    // pad is marked.
    keys::write(context().store(), keys::gamepadName(iPlayerSelected), name ? name->text() : "");
    keys::write(context().store(), keys::gamepadNum(iPlayerSelected), k);
    if (iPlayerSelected == 2) GlobalQV::iP2ControllerIndex = k;
    if (iPlayerSelected == 1) GlobalQV::iP1ControllerIndex = k;
    keys::save(context().store());
  } else {
    game::setShown(WhichPlayerText[i].get(), false);
  }
  if (vx::Object* b = GamepadNamesButton[i].get()) {
    if (auto* button = b->get<vx::Button>()) {
      // A taken button is disabled so that UpdateSelected passes over it; unmarking the pad frees
      // it again.
      button->setEnabled(!selected);
      button->setInteractable(!selected);
    }
    if (auto* image = b->get<vx::Image>()) image->setColor(selected ? vx::Color{0.35f, 0.85f, 0.35f, 1} : vx::Color::white());
  }
}

// The first click raises iPlayerSelected from 0 to 1, stores the pad for player 1 and moves on to
// 2. The second stores player 2's pad and moves on to 3, which ends the choosing and selects the
// Back button.
void GamepadConfig::GamepadClicked(int k) {
  if (iPlayerSelected == 0) iPlayerSelected = 1;
  ShowSelected(k, true);
  ++iPlayerSelected;
  if (iPlayerSelected < 3) {
    setStatus("Select Player-2 Controller");
    UpdateSelected();
  } else {
    SaveGamePad(k, iPlayerSelected);
    setStatus("\n\nPress [Back] or press [Reset] to select again.");
    if (BackButton) world().service<vx::UiSystem>().select(BackButton.get());
  }
}

void GamepadConfig::SaveGamePad(int k, int n) {
  if (n == 2) GlobalQV::iP2ControllerIndex = k;
  if (n == 1) GlobalQV::iP1ControllerIndex = k;
  const auto names = world().service<vx::Input>().joystickNames();
  // An index with no joystick behind it, such as the -1 of a reset, gives an empty name, which
  // MatchGamepads does not match to a pad.
  const std::string raw = k >= 0 && k < static_cast<int>(names.size()) ? names[static_cast<size_t>(k)] : "";
  keys::write(context().store(), keys::gamepadName(n), raw);
  keys::write(context().store(), keys::gamepadNum(n), k);
  const bool none = k == -1 && GlobalQV::iP1ControllerIndex == -1 && GlobalQV::iP2ControllerIndex == -1;
  // The flag becomes 0 only when k and both indexes are -1 and this is not the pairing copy.
  // ShowSelected does not write it, so a first pick alone leaves it as it was.
  keys::write(context().store(), keys::kGamepadSet, none && !pairingPanelCopy ? 0 : 1);
  keys::save(context().store());
}

void GamepadConfig::ResetGamepadClicked() {
  // The old indexes are still needed here to free their buttons, so they are cleared only
  // afterwards.
  ShowSelected(GlobalQV::iP1ControllerIndex, false);
  ShowSelected(GlobalQV::iP2ControllerIndex, false);
  for (auto& p : WhichPlayerText) game::setShown(p.get(), false);
  iPlayerSelected = 0;
  // SaveGamePad would clear them too, but the pairing copy skips those calls.
  GlobalQV::iP1ControllerIndex = GlobalQV::iP2ControllerIndex = -1;
  if (!pairingPanelCopy) {
    SaveGamePad(-1, 1);
    SaveGamePad(-1, 2);
  }
  InvokeUpdateSelected();
}

void GamepadConfig::BackButtonClicked() {
  game::setShown(ParentObject.get(), true);
  object().setActive(false);
}

// MatchGamepads has to run first because it sets the indexes read here. iPlayerSelected is changed
// before each ShowSelected call to name the player being marked, and stays 2 afterwards.
void GamepadConfig::markStoredPads() {
  GlobalQV::MatchGamepads(context().store(), joystickNames());
  iPlayerSelected = 1;
  ShowSelected(GlobalQV::iP1ControllerIndex, true);
  iPlayerSelected = 2;
  ShowSelected(GlobalQV::iP2ControllerIndex, true);
}

void GamepadConfig::SelectDefault() {
  filled_ = true;
  PopulateOnScreenGamepadInfo();
  // All marks are cleared first, since after a plug change a pad may sit behind another button.
  for (int k = 0; k < static_cast<int>(GamepadNamesButton.size()); ++k) ShowSelected(k, false);
  if (keys::read(context().store(), keys::kGamepadSet) == 1) {
    markStoredPads();
    SelectTargetGameObject = BackButton;
    InvokeSelectControl(0.1f);
    setStatus("\n\nPress [Back] or press [Reset] to select again.");
  } else {
    InvokeUpdateSelected();
  }
  if (joystickNames().empty()) setStatus(kNoGamepads);
}

// Among the buttons that have a joystick, hidden or disabled ones are skipped: with two pads and
// button 0 taken by player 1, button 1 is selected. When no button qualifies, the selection stays
// where it was.
void GamepadConfig::UpdateSelected() {
  const size_t connected = joystickNames().size();
  for (size_t k = 0; k < GamepadNamesButton.size(); ++k) {
    vx::Object* b = GamepadNamesButton[k].get();
    if (!b) continue;
    auto* button = b->get<vx::Button>();
    if (k < connected && !(b->activeInHierarchy() && button && button->enabled())) continue;
    if (button && button->canSelect()) {
      world().service<vx::UiSystem>().select(b);
      return;
    }
  }
}

void GamepadConfig::InvokeUpdateSelected() {
  invoke([this] { UpdateSelected(); }, 0.1f);
}

// The target is read when the delay ends, so a change of SelectTargetGameObject in the meantime
// decides what is selected.
void GamepadConfig::InvokeSelectControl(float delay) {
  invoke(
      [this] {
        if (SelectTargetGameObject) world().service<vx::UiSystem>().select(SelectTargetGameObject.get());
      },
      delay);
}
