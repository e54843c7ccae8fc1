#pragma once
// "Options": each player's tank keys (pick an action, then press its new key; a key another
// action has or the game keeps is refused with a message and another may be pressed, Escape or
// Back keeps the old one), a reset of the keys to their defaults, and the switches for full
// screen, vsync, pixel-exact scaling, pad rumble and the first level's controls hint, all kept
// in the store. Reached from the options panel of either main menu; Back returns there.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/input/KeyBindings.h"

namespace vx {
class Object;
class Toggle;
class World;
}  // namespace vx

class OptionsScreen : public vx::Behaviour {
 public:
  static constexpr const char* kScene = "Options";
  // The menu that opened the screen, where Back returns.
  static inline std::string m_sstrReturnScene = "Menu";

  vx::Ref<vx::Object> DefaultButton, MessageText;

  // Waits for the new key of player (1, 2)'s action.
  void RemapKey(int player, TankAction action);
  void ResetKeys();
  // A switch flipped: the toggle of that name.
  void OnToggle(const std::string& toggleName);
  void Back();

  bool capturing() const { return capture_.has_value(); }
  const KeyBindings& bindings() const { return bindings_; }

  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  static void build(vx::World& world);

 private:
  struct Capture {
    int player;
    TankAction action;
  };
  void readCapturedKey();
  void endCapture(const std::string& message);
  void relabelKeys();
  void showToggles();
  void setMessage(const std::string& text);
  vx::Toggle* toggle(const char* name) const;

  KeyBindings bindings_;
  std::optional<Capture> capture_;
  bool navigationHeld_ = false;  // the menu keys wait a frame after a capture ends
};
