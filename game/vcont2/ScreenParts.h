#pragma once
// The few UI pieces the phone-controller screens are made of, so each screen's builder says
// only what goes where. Canvas units of the 1280 x 720 reference screen; offsets are from the
// parent's centre, y down.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Selectable.h"

namespace vx {
class Button;
class Label;
class Object;
class World;
}  // namespace vx

namespace vcont2::parts {

inline constexpr vx::Color kPanelColor{0.08f, 0.1f, 0.14f, 0.92f};
inline constexpr vx::Color kButtonColor{0.22f, 0.3f, 0.42f, 1};
inline constexpr vx::Color kPadColor{0.3f, 0.36f, 0.3f, 1};

vx::Object* canvas(vx::World& world, const std::string& name = "Canvas");
vx::Object* panel(vx::World& world, vx::Object* parent, const std::string& name, vx::Vec2 size, vx::Vec2 offset,
                  vx::Color color = kPanelColor);
vx::Label* label(vx::World& world, vx::Object* parent, const std::string& name, const std::string& text, vx::Vec2 size,
                 vx::Vec2 offset, float fontSize = 24, vx::TextAlign align = vx::TextAlign::Center);
// A button with its text on a child label named "Text".
vx::Button* button(vx::World& world, vx::Object* parent, const std::string& name, const std::string& text, vx::Vec2 size,
                   vx::Vec2 offset, std::function<void()> onClick, float fontSize = 24);
// The label of a button made by button().
vx::Label* textOf(vx::Object* button);

// A controller button that is held: pressed while a pointer holds it or one of its keys is
// down, released when the last of them lets go.
class PadButton : public vx::Selectable {
 public:
  std::function<void()> onPress, onRelease;
  std::optional<vx::Key> key, key2;  // the keyboard's stand-ins
  bool keysActive = true;  // the screen turns the keys off while they navigate instead
  bool down() const { return down_; }
  void onUpdate() override;
  void onDisable() override;

 private:
  bool down_ = false;
};

PadButton* padButton(vx::World& world, vx::Object* parent, const std::string& name, const std::string& text, vx::Vec2 size,
                     vx::Vec2 offset, std::optional<vx::Key> key, std::optional<vx::Key> key2 = std::nullopt);

}  // namespace vcont2::parts
