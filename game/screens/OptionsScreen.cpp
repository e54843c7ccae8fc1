/*
 * Lets players change their keys and switch display, rumble and hint settings. A key button starts
 * a capture in RemapKey; from then on onUpdate hands each frame to readCapturedKey until a key is
 * accepted or the player cancels, and endCapture closes it. While a capture is open the UI must
 * not move its selection, and that control is given back one frame after the end. Toggles are
 * redrawn from the stored state every frame, and OnToggle writes the player's changes back.
 */
#include "game/screens/OptionsScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenLayout.h"

namespace keys = game::keys;

namespace {

// The position is the action number in the buttons' arguments, so 0 is Up and 4 is Fire; changing
// the order would bind the layout's buttons to other actions.
constexpr TankAction kActions[] = {TankAction::Up, TankAction::Down, TankAction::Left, TankAction::Right, TankAction::Fire};
constexpr const char* kHowTo = "Choose an action to give it a new key. Escape goes back.";

// "KeyP1Fire": the button of player 1's fire key in the layout.
std::string keyButtonName(int player, TankAction action) {
  // The first letter is kept and the rest made lower case, which turns a name such as "FIRE" into
  // "Fire", the spelling of the layout's widget names.
  std::string name(KeyBindings::actionName(action));
  for (size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return std::string("KeyP").append(std::to_string(player)).append(name);
}

std::string caption(TankAction action, const std::string& key) {
  return std::string(KeyBindings::actionName(action)).append("   ").append(key);
}

}  // namespace

// The cast is there because the search takes a non-const object. The result is null if the widget
// is absent or has no toggle.
vx::Toggle* OptionsScreen::toggle(const char* name) const {
  vx::Object* o = vx::UiLayout::find(&const_cast<OptionsScreen*>(this)->object(), name);
  return o ? o->get<vx::Toggle>() : nullptr;
}

void OptionsScreen::setMessage(const std::string& text) { game::setText(game::ScreenLayout::labelOf(MessageText.get()), text); }

void OptionsScreen::onStart() {
  bindings_ = KeyBindings::load(context().store());
  relabelKeys();
  showToggles();
  setMessage(kHowTo);
  if (DefaultButton) world().service<vx::UiSystem>().select(DefaultButton.get());
}

// The second flag covers the one frame after a capture has ended but before onUpdate has given the
// keys back.
void OptionsScreen::onDestroy() {
  // The UI outlives the scene: the menu keys must not stay held by a capture left open.
  if (capture_ || navigationHeld_) world().service<vx::UiSystem>().setActionsDriveSelection(true);
}

void OptionsScreen::relabelKeys() {
  for (int p = 1; p <= KeyBindings::kPlayers; ++p)
    for (TankAction a : kActions) {
      // Only the button being captured shows dots in place of its key.
      const bool waiting = capture_ && capture_->player == p && capture_->action == a;
      vx::Object* button = vx::UiLayout::find(&object(), keyButtonName(p, a));
      game::setText(game::ScreenLayout::labelOf(button), caption(a, waiting ? "..." : std::string(vx::keyName(bindings_.key(p, a)))));
    }
}

void OptionsScreen::showToggles() {
  const auto& display = world().service<vx::platform::Display>().settings();
  const vx::Store& store = context().store();
  const std::pair<const char*, bool> states[] = {{"FullscreenToggle", display.fullscreen},
                                                 {"VsyncToggle", display.vsync},
                                                 {"PixelExactToggle", display.pixelExact},
                                                 {"RumbleToggle", keys::read(store, keys::kRumble) == 1},
                                                 {"ControlsHintToggle", keys::read(store, keys::kControlsHint) == 1}};
  // Set silently, because this runs every frame and must not count as a change made by the player.
  for (const auto& [name, on] : states)
    if (vx::Toggle* t = toggle(name)) t->setIsOnSilently(on);
}

void OptionsScreen::OnToggle(const std::string& name) {
  vx::Toggle* t = toggle(name.c_str());
  if (!t) return;
  const bool on = t->isOn();
  auto& display = world().service<vx::platform::Display>();
  // Works on a copy of all display settings and changes one, so the others are handed back as they
  // were.
  vx::platform::DisplaySettings s = display.settings();
  if (name == "FullscreenToggle") s.fullscreen = on;
  else if (name == "VsyncToggle") s.vsync = on;
  else if (name == "PixelExactToggle") s.pixelExact = on;
  else {
    // The display names are dealt with above, so a name other than the rumble toggle's goes to the
    // controls hint.
    keys::write(context().store(), name == "RumbleToggle" ? keys::kRumble : keys::kControlsHint, on ? 1 : 0);
    keys::save(context().store());
    return;
  }
  display.set(s);  // kept in the store by the game's display options
}

void OptionsScreen::RemapKey(int player, TankAction action) {
  capture_ = Capture{player == 2 ? 2 : 1, action};
  // Until the key comes, the arrows, Enter and Space are keys to take, not menu moves.
  world().service<vx::UiSystem>().setActionsDriveSelection(false);
  // Drops a release still waiting from a capture that has just ended; otherwise the next frame
  // would give the keys back to the menu in the middle of this one.
  navigationHeld_ = false;
  relabelKeys();
  const std::string current(vx::keyName(bindings_.key(capture_->player, action)));
  setMessage(std::string("Press the new key for ").append(KeyBindings::actionTitle(capture_->player, action)).append(" (Escape keeps ").append(current).append(")"));
}

void OptionsScreen::endCapture(const std::string& message) {
  capture_.reset();
  // The captured key is still pressed in this frame. If it is Enter, giving the menu its keys back
  // now could press the selected button at once, so onUpdate does it in the next frame.
  navigationHeld_ = true;
  relabelKeys();
  setMessage(message);
}

void OptionsScreen::readCapturedKey() {
  const auto& in = world().service<vx::Input>();
  // Tested before the key loop, so that cancelling keeps the old key and is not itself taken as
  // the new one.
  if (world().service<vx::UiSystem>().cancelPressed()) {
    endCapture(std::string(KeyBindings::actionTitle(capture_->player, capture_->action)).append(" keeps its key"));
    return;
  }
  // With several keys pressed in the same frame, the one with the lowest number is taken, since
  // both outcomes return.
  for (int k = 0; k < vx::kKeyCount; ++k) {
    const auto key = static_cast<vx::Key>(k);
    if (!in.pressed(key)) continue;
    const std::string title = KeyBindings::actionTitle(capture_->player, capture_->action);
    // A refused key leaves the capture open with the reason on screen, and the next press is tried
    // in a later frame. Nothing is saved until a key is accepted.
    if (const auto refusal = bindings_.assign(capture_->player, capture_->action, key)) {
      setMessage(std::string(*refusal).append(". Press another key for ").append(title).append(", or Escape"));
      return;
    }
    bindings_.save(context().store());
    endCapture(std::string(title).append(": ").append(vx::keyName(key)));
    return;
  }
}

void OptionsScreen::onUpdate() {
  auto& ui = world().service<vx::UiSystem>();
  // Must come before the capture is read: a capture that ends below sets the flag, and it then
  // waits for the next frame.
  if (navigationHeld_) {
    ui.setActionsDriveSelection(true);
    navigationHeld_ = false;
  }
  showToggles();  // the window's own full-screen key may have changed one
  if (capture_) {
    readCapturedKey();
    // Returning here keeps the press that cancels a capture from also leaving the screen.
    return;
  }
  if (ui.cancelPressed()) Back();
}

void OptionsScreen::ResetKeys() {
  // A freshly made KeyBindings holds the defaults, and saving it replaces both players' stored
  // keys.
  bindings_ = KeyBindings();
  bindings_.save(context().store());
  relabelKeys();
  setMessage("Both players' keys are back to their defaults");
}

void OptionsScreen::Back() {
  // Set before the load, so that the menu opens with its options panel, where the player came
  // from.
  MainMenu::m_sbReturnToOptions = true;
  world().loadScene(m_sstrReturnScene);
}

void OptionsScreen::build(vx::World& world) {
  vx::Object* host = world.create(kScene);
  auto* screen = host->add<OptionsScreen>();
  const vx::Ref<OptionsScreen> self = screen;
  const vx::UiHandlers handlers{
      {"RemapKey",
       [self](const std::string& a) {
         // "<player> <action>": "1 4" is player 1's fire
         if (!self || a.size() != 3 || a[1] != ' ') return;
         // A character below '0' gives a negative number, so both ends are checked before it is
         // used as an index.
         const int action = a[2] - '0';
         if (action >= 0 && action < keys::kTankActions) self->RemapKey(a[0] == '2' ? 2 : 1, kActions[action]);
       }},
      {"ResetKeys", game::operation(self, &OptionsScreen::ResetKeys)},
      {"Back", game::operation(self, &OptionsScreen::Back)},
      {"OnToggle", [self](const std::string& name) { if (self) self->OnToggle(name); }},
  };
  // These buttons carry the same "<player> <action>" argument as the layout's own, so one handler
  // serves both.
  std::vector<game::ScreenLayout::FallbackButton> fallback;
  for (int p = 1; p <= KeyBindings::kPlayers; ++p)
    for (int a = 0; a < keys::kTankActions; ++a)
      fallback.push_back({KeyBindings::actionTitle(p, kActions[a]), "RemapKey", std::to_string(p) + " " + std::to_string(a)});
  fallback.push_back({"RESET KEYS", "ResetKeys", ""});
  fallback.push_back({"BACK", "Back", ""});
  const game::ScreenLayout layout(world, kScene, handlers, fallback);
  // The key buttons and toggles are searched for from the host object, so the layout has to hang
  // below it to be found.
  if (vx::Object* root = layout.root()) root->setParent(host, false);
  screen->DefaultButton = layout.get("DefaultButton");
  // The fallback name is the operation plus its argument: player 1's Up button.
  if (!screen->DefaultButton) screen->DefaultButton = layout.get("RemapKey1 0");
  screen->MessageText = layout.get("MessageText");
}
