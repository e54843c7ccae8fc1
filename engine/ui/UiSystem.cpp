#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"

namespace vx {

void UiSystem::setScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

// ---------------------------------------------------------------- selection

void UiSystem::select(Object* object) { selected_ = object; }

Object* UiSystem::selected() const {
  Object* o = selected_.get();
  if (o && (o->isDestroyed() || !o->activeInHierarchy())) {
    selected_.reset();
    return nullptr;
  }
  return o;
}

Selectable* UiSystem::selectedControl() const {
  Object* o = selected();
  return o ? o->get<Selectable>() : nullptr;
}

std::vector<Selectable*> UiSystem::selectables() const {
  std::vector<Selectable*> out;
  for (const auto& node : collectUiNodes(world_))
    if (auto* control = node.object->get<Selectable>(); control && control->canSelect()) out.push_back(control);
  return out;
}

bool UiSystem::navigate(NavDirection dir) {
  Object* from = selected();
  if (!from) return false;
  if (auto* control = from->get<Selectable>(); control && control->canSelect() && control->navigateWithin(dir))
    return true;
  Object* next = findNeighbour(*from, dir);
  if (!next) return false;
  select(next);
  return true;
}

Object* UiSystem::findNeighbour(const Object& from, NavDirection dir) const {
  if (const auto* control = from.get<Selectable>())
    if (Object* target = control->neighbour(dir)) {
      const auto* other = target->get<Selectable>();
      return other && other->canSelect() ? target : nullptr;
    }

  const auto nodes = collectUiNodes(world_);
  Vec2 origin = RectLayout::frameOf(from).rect.center();
  const Rect screen{0, 0, screenSize_.x, screenSize_.y};
  std::vector<Vec2> centres;
  std::vector<Object*> objects;
  for (const auto& node : nodes) {
    if (node.object == &from) {
      origin = node.frame.rect.center();
      continue;
    }
    const auto* control = node.object->get<Selectable>();
    if (!control || !control->canSelect() || !node.frame.rect.overlaps(screen)) continue;
    centres.push_back(node.frame.rect.center());
    objects.push_back(node.object);
  }
  const int pick = pickNeighbour(origin, dir, centres);
  return pick < 0 ? nullptr : objects[static_cast<size_t>(pick)];
}

bool UiSystem::submit() {
  Selectable* control = selectedControl();
  if (!control || !control->canSelect()) return false;
  control->submit();
  return true;
}

// ---------------------------------------------------------------- pointers

bool UiSystem::catchesPointer(const Object& o) {
  if (const auto* image = o.get<Image>(); image && image->visible() && image->catchesPointer()) return true;
  return o.get<Selectable>() || o.get<DragHandler>();
}

// The pressed object: the hit one, or its nearest ancestor with a control or drag handler.
Object* UiSystem::receiverOf(Object* hit) {
  for (Object* o = hit; o; o = o->parent())
    if (o->get<Selectable>() || o->get<DragHandler>()) return o;
  return nullptr;
}

Object* UiSystem::hitTest(Vec2 screen) const {
  const auto nodes = collectUiNodes(world_);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->frame.rect.contains(screen) && catchesPointer(*it->object)) return it->object;
  return nullptr;
}

void UiSystem::deliver(const Press& press, int id, Vec2 screen, Vec2 delta, bool inside, Phase phase) {
  Object* target = press.target.get();
  if (!target || target->isDestroyed()) return;
  const DragEvent e{id, screen, press.pressedAt, delta, inside};
  // Components are only removed at the end of a frame, so these stay valid while handlers run.
  for (auto* handler : target->getAll<DragHandler>()) {
    World::guarded("drag handler", [&] {
      switch (phase) {
        case Phase::Press: handler->onPress(e); break;
        case Phase::Drag: handler->onDrag(e); break;
        case Phase::Release: handler->onRelease(e); break;
      }
    });
  }
}

void UiSystem::releasePressCount(Press& press) {
  if (auto* control = press.control.get(); control && press.inside)
    control->pressCount_ = std::max(0, control->pressCount_ - 1);
  press.inside = false;
}

void UiSystem::pointerDown(int id, Vec2 screen) {
  if (auto it = presses_.find(id); it != presses_.end()) {
    // A press whose release never came: end it without a click.
    Press stale = it->second;
    presses_.erase(it);
    releasePressCount(stale);
    deliver(stale, id, stale.last, {0, 0}, false, Phase::Release);
  }
  Object* target = receiverOf(hitTest(screen));
  if (!target) return;
  Press press;
  press.target = target;
  press.pressedAt = press.last = screen;
  auto* control = target->get<Selectable>();
  if (control && control->canSelect()) {
    press.control = control;
    ++control->pressCount_;
    select(target);
  } else if (!target->get<DragHandler>()) {
    return;  // a disabled control takes the press and does nothing with it
  }
  presses_[id] = press;
  if (control && press.control) World::guarded("control press", [&] { control->pointerPress(screen); });
  deliver(press, id, screen, {0, 0}, true, Phase::Press);
}

void UiSystem::pointerMove(int id, Vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  Object* target = press.target.get();
  if (!target || target->isDestroyed()) {
    releasePressCount(press);
    presses_.erase(it);
    return;
  }
  const Vec2 delta = screen - press.last;
  press.last = screen;
  const bool inside = RectLayout::frameOf(*target).rect.contains(screen);
  Selectable* control = press.control.get();
  if (control && inside != press.inside) {
    control->pressCount_ = std::max(0, control->pressCount_ + (inside ? 1 : -1));
    press.inside = inside;
  }
  const Press copy = press;  // handlers may press or release pointers
  if (control && control->canSelect()) World::guarded("control drag", [&] { control->pointerDrag(screen); });
  deliver(copy, id, screen, delta, inside, Phase::Drag);
}

void UiSystem::pointerUp(int id, Vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press press = it->second;
  presses_.erase(it);
  releasePressCount(press);
  Object* target = press.target.get();
  if (!target || target->isDestroyed()) return;
  const bool inside = RectLayout::frameOf(*target).rect.contains(screen);
  deliver(press, id, screen, screen - press.last, inside, Phase::Release);
  if (auto* control = press.control.get(); control && inside && control->canSelect())
    World::guarded("control click", [&] { control->pointerClick(); });
}

void UiSystem::cancelPointers() {
  for (auto& [id, press] : presses_) releasePressCount(press);
  presses_.clear();
}

// ---------------------------------------------------------------- frame

void UiSystem::lateFrame(World&) {
  selected();  // lets go of a selection that died or went inactive
  for (auto it = presses_.begin(); it != presses_.end();) {
    Object* target = it->second.target.get();
    if (target && !target->isDestroyed()) {
      ++it;
      continue;
    }
    releasePressCount(it->second);
    it = presses_.erase(it);
  }
  std::erase_if(controls_, [](const Ref<Selectable>& c) { return !c; });
  for (size_t i = 0; i < controls_.size(); ++i)
    if (auto* control = controls_[i].get(); control && control->isActiveAndEnabled()) control->refresh();
}

}  // namespace vx
