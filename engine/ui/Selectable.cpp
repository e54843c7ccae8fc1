/*
 * Works out a control's state from its interactable flag, its pressing pointers and the UiSystem's
 * selection, and tints an image to match. The state is not stored: refresh derives it on each
 * call, so a changed flag or selection shows at the next refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace vx {

void Selectable::attached() { world().service<UiSystem>().addControl(this); }

bool Selectable::canSelect() const { return interactable_ && isActiveAndEnabled(); }

bool Selectable::isSelected() const {
  const auto* ui = world().findService<UiSystem>();
  return ui && ui->selected() == &object();
}

Selectable::State Selectable::state() const {
  // The order is the priority: a disabled control shows as disabled even while pressed, and a
  // selected one that is being pressed shows the press.
  if (!interactable_) return State::Disabled;
  if (isPressed()) return State::Pressed;
  if (isSelected()) return State::Highlighted;
  return State::Normal;
}

void Selectable::setTintTarget(Image* image) { tintTarget_ = image; }

void Selectable::setNeighbour(NavDirection dir, Object* target) { neighbours_[static_cast<size_t>(dir)] = target; }

Object* Selectable::neighbour(NavDirection dir) const { return neighbours_[static_cast<size_t>(dir)].get(); }

Image* Selectable::tintTarget() const {
  // Falls back to this object's own image when the reference yields nothing.
  if (auto* explicitTarget = tintTarget_.get()) return explicitTarget;
  return object().get<Image>();
}

void Selectable::refresh() {
  Image* image = tintTarget();
  if (!image) return;
  switch (state()) {
    case State::Normal: image->setStateTint(tints_.normal); break;
    case State::Highlighted: image->setStateTint(tints_.highlighted); break;
    case State::Pressed: image->setStateTint(tints_.pressed); break;
    case State::Disabled: image->setStateTint(tints_.disabled); break;
  }
}

}  // namespace vx
