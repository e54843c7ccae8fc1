/*
 * Builds the pieces of the controller screens: apart from the canvas, each is a named child object
 * with a RectLayout and its UI components, and the caller gets back the part it goes on to use.
 * PadButton adds held state: at each update it compares the pointer and its keys with the state
 * before and calls a handler only on a change.
 */
#include "game/vcont2/ScreenParts.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"

namespace vcont2::parts {

vx::Object* canvas(vx::World& world, const std::string& name) {
  vx::Object* c = world.create(name);
  c->add<vx::Canvas>();
  return c;
}

vx::Object* panel(vx::World& world, vx::Object* parent, const std::string& name, vx::Vec2 size, vx::Vec2 offset, vx::Color color) {
  vx::Object* p = world.create(name, parent);
  p->add<vx::RectLayout>(size, offset);
  // A panel lets pointers through; a window that must block what lies behind it turns catching on,
  // as PermissionsRationaleDialog does.
  p->add<vx::Image>(color)->setCatchesPointer(false);
  return p;
}

vx::Label* label(vx::World& world, vx::Object* parent, const std::string& name, const std::string& text, vx::Vec2 size,
                 vx::Vec2 offset, float fontSize, vx::TextAlign align) {
  vx::Object* o = world.create(name, parent);
  o->add<vx::RectLayout>(size, offset);
  auto* l = o->add<vx::Label>(text, fontSize);
  l->setAlign(align);
  return l;
}

vx::Button* button(vx::World& world, vx::Object* parent, const std::string& name, const std::string& text, vx::Vec2 size,
                   vx::Vec2 offset, std::function<void()> onClick, float fontSize) {
  vx::Object* o = world.create(name, parent);
  o->add<vx::RectLayout>(size, offset);
  o->add<vx::Image>(kButtonColor);
  auto* b = o->add<vx::Button>(std::move(onClick));
  // textOf() finds the label by this name, so the two must change together.
  vx::Object* t = world.create("Text", o);
  t->add<vx::RectLayout>()->stretch(4);
  t->add<vx::Label>(text, fontSize)->setAlign(vx::TextAlign::Center);
  return b;
}

vx::Label* textOf(vx::Object* button) {
  vx::Object* t = button ? button->findChild("Text") : nullptr;
  return t ? t->get<vx::Label>() : nullptr;
}

// While a pointer and a key both hold the button, lifting one leaves `now` true and nothing fires;
// onRelease comes when the second goes. Turning keysActive off under a held key releases it at the
// next update.
void PadButton::onUpdate() {
  const auto& input = world().service<vx::Input>();
  const bool keyed = keysActive && ((key && input.held(*key)) || (key2 && input.held(*key2)));
  const bool now = isPressed() || keyed;
  if (now == down_) return;
  down_ = now;
  if (down_ && onPress) onPress();
  if (!down_ && onRelease) onRelease();
}

void PadButton::onDisable() {
  // A button hidden while held lets go, so the host does not keep it held.
  if (down_ && onRelease) onRelease();
  // Cleared even without an onRelease, so the next press after enabling counts as a change.
  down_ = false;
}

// onPress and onRelease are left empty here for the caller to set.
PadButton* padButton(vx::World& world, vx::Object* parent, const std::string& name, const std::string& text, vx::Vec2 size,
                     vx::Vec2 offset, std::optional<vx::Key> key, std::optional<vx::Key> key2) {
  vx::Object* o = world.create(name, parent);
  o->add<vx::RectLayout>(size, offset);
  o->add<vx::Image>(kPadColor);
  auto* b = o->add<PadButton>();
  b->key = key;
  b->key2 = key2;
  vx::Object* t = world.create("Text", o);
  t->add<vx::RectLayout>()->stretch(4);
  t->add<vx::Label>(text, 28)->setAlign(vx::TextAlign::Center);
  return b;
}

}  // namespace vcont2::parts
