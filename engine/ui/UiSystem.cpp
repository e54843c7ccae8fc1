/*
 * Turns pointer events and menu actions into selection changes, presses, drags and clicks on one
 * world's controls. Hit tests and the neighbour search both read the draw-ordered list from
 * collectUiNodes. pointerDown stores a Press under the pointer's id, which pointerMove and
 * pointerUp look up, doing nothing when there is none. Menu actions are applied in lateFrame
 * through navigate and submit. Both paths change the selection through select, and syncScopes has
 * to run before the open panel is read, because it is what gives a newly shown panel its
 * openedSeq_.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/Navigation.h"

namespace vx {

UiSystem::UiSystem(World& world) : world_(world) { addInputActions(actions_, world.service<Input>()); }

// A size with either side zero or negative is ignored whole: (0, 720) leaves both old values in
// place.
void UiSystem::setScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

// ---------------------------------------------------------------- selection

UiActions& UiSystem::actions() {
  actions_.update(world_.time().frameCount);
  return actions_;
}

// A null object passes the modal test, so the selection can be cleared while a panel is open.
void UiSystem::select(Object* object) {
  syncScopes();
  if (FocusScope* modal = modalScope(); modal && object && !modal->contains(*object)) {
    modal->returnTo_ = object;
    return;
  }
  selected_ = object;
}

// Clears a dead or inactive selection as it reads it, which is why selected_ is mutable.
// Reactivating the object later does not bring the selection back.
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

// Being const, this reads openScope() without syncing, so a panel shown since the last syncScopes
// does not restrict the list yet.
std::vector<Selectable*> UiSystem::selectables() const {
  std::vector<Selectable*> out;
  const FocusScope* modal = openScope();
  for (const auto& node : collectUiNodes(world_))
    if (auto* control = node.object->get<Selectable>(); control && control->canSelect() && (!modal || modal->contains(*node.object)))
      out.push_back(control);
  return out;
}

bool UiSystem::navigate(NavDirection dir) {
  syncScopes();
  Object* from = selected();
  if (!from) return false;
  // The selected control has first claim on the move; the selection leaves it only when
  // navigateWithin declines.
  if (auto* control = from->get<Selectable>(); control && control->canSelect() && control->navigateWithin(dir))
    return true;
  Object* next = findNeighbour(*from, dir);
  if (!next) return false;
  select(next);
  return true;
}

Object* UiSystem::findNeighbour(const Object& from, NavDirection dir) const {
  // An explicit neighbour replaces the spatial search entirely: if it cannot take the selection
  // the answer is nullptr, with no fall back to position.
  if (const auto* control = from.get<Selectable>())
    if (Object* target = control->neighbour(dir)) {
      const auto* other = target->get<Selectable>();
      return other && other->canSelect() ? target : nullptr;
    }

  const auto nodes = collectUiNodes(world_);
  const FocusScope* modal = openScope();
  // This origin stands only when `from` is missing from the collected nodes, for example because
  // it is inactive; otherwise the loop overwrites it with the collected frame's centre.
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
    if (modal && !modal->contains(*node.object)) continue;
    // The two lists grow together, so the index picked from centres also names the object.
    centres.push_back(node.frame.rect.center());
    objects.push_back(node.object);
  }
  const int pick = pickNeighbour(origin, dir, centres);
  return pick < 0 ? nullptr : objects[static_cast<size_t>(pick)];
}

bool UiSystem::submit() {
  syncScopes();
  Selectable* control = selectedControl();
  // select accepts any object, so the selection may have no control or a disabled one; both are
  // tested here before submitting.
  if (!control || !control->canSelect() || !reachable(control->object())) return false;
  control->submit();
  return true;
}

// ---------------------------------------------------------------- pointers

bool UiSystem::catchesPointer(const Object& o) {
  // An image can catch a pointer without having a control. It then blocks whatever is drawn
  // beneath it, and receiverOf looks among its ancestors for something to press.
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
  // Nodes come in draw order, so walking backwards meets the topmost object first.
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

// pressCount_ counts the pointers held inside a control: with two fingers down it is 2, and
// lifting one leaves 1. Clearing inside makes a second call for the same Press harmless.
void UiSystem::releasePressCount(Press& press) {
  if (auto* control = press.control.get(); control && press.inside)
    control->pressCount_ = std::max(0, control->pressCount_ - 1);
  press.inside = false;
}

void UiSystem::pointerDown(int id, Vec2 screen) {
  if (auto it = presses_.find(id); it != presses_.end()) {
    // A press whose release never came: end it without a click.
    Press stale = it->second;
    // Erased before the release is delivered, so handlers already see this pointer as up.
    presses_.erase(it);
    releasePressCount(stale);
    deliver(stale, id, stale.last, {0, 0}, false, Phase::Release);
  }
  syncScopes();
  Object* target = receiverOf(hitTest(screen));
  if (!target || !reachable(*target)) return;  // outside an open modal panel: swallowed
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
  // Stored before any handler runs, so a handler that calls pointerUp or cancelPointers finds this
  // press. The calls below use the local copy, which survives the map entry being erased.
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
  // Movement is measured from the previous event, not from the press: going from (10, 10) to (14,
  // 10) gives (4, 0).
  const Vec2 delta = screen - press.last;
  press.last = screen;
  const bool inside = RectLayout::frameOf(*target).rect.contains(screen);
  Selectable* control = press.control.get();
  // The count changes only when the pointer crosses the edge: dragging off takes 1 to 0, coming
  // back restores 1, and moves on one side leave it alone.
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
  // This clears press.inside, so whether the pointer is over the target is worked out afresh below
  // from the release point.
  releasePressCount(press);
  Object* target = press.target.get();
  if (!target || target->isDestroyed()) return;
  const bool inside = RectLayout::frameOf(*target).rect.contains(screen);
  deliver(press, id, screen, screen - press.last, inside, Phase::Release);
  // The control is read and tested again after the release handlers, since they may have removed
  // or disabled it. The click therefore comes after the drag handlers' release.
  if (auto* control = press.control.get(); control && inside && control->canSelect())
    World::guarded("control click", [&] { control->pointerClick(); });
}

// Drag handlers get no release call here; only the pressed counts are undone.
void UiSystem::cancelPointers() {
  for (auto& [id, press] : presses_) releasePressCount(press);
  presses_.clear();
}

// ---------------------------------------------------------------- frame

// ---------------------------------------------------------------- modal panels

void UiSystem::addGrid(GridLayout* grid) { grids_.emplace_back(grid); }

void UiSystem::addScope(FocusScope* scope) { scopes_.emplace_back(scope); }

// The panel opened last wins: with numbers 3 and 5 open, 5 owns the selection, and once it is
// inactive 3 does. Checking the active state too skips a closed panel that syncScopes has yet to
// notice.
const FocusScope* UiSystem::openScope() const {
  const FocusScope* top = nullptr;
  for (const auto& ref : scopes_) {
    const FocusScope* s = ref.get();
    if (s && s->openedSeq_ > 0 && s->isActiveAndEnabled() && (!top || s->openedSeq_ > top->openedSeq_)) top = s;
  }
  return top;
}

FocusScope* UiSystem::modalScope() {
  syncScopes();
  return const_cast<FocusScope*>(openScope());
}

bool UiSystem::reachable(const Object& o) {
  const FocusScope* modal = modalScope();
  return !modal || modal->contains(o);
}

// The panel's own first choice is used if it can be selected, otherwise its first selectable
// control in draw order.
Object* UiSystem::firstSelectableIn(const FocusScope& scope) const {
  if (Object* first = scope.first_.get())
    if (const auto* c = first->get<Selectable>(); c && c->canSelect()) return first;
  for (const auto& node : collectUiNodes(world_))
    if (const auto* c = node.object->get<Selectable>(); c && c->canSelect() && scope.contains(*node.object)) return node.object;
  return nullptr;
}

void UiSystem::syncScopes() {
  std::erase_if(scopes_, [](const Ref<FocusScope>& s) { return !s || s->object().isDestroyed(); });
  // Panels that opened since the last look take their turn in draw order, so of two shown
  // together the one drawn on top owns the selection.
  // Both lists keep their capacity between calls: this runs several times every frame.
  std::vector<FocusScope*>& order = scopeOrder_;
  order.clear();
  for (const auto& ref : scopes_)
    if (FocusScope* s = ref.get(); s && s->openedSeq_ == 0 && s->isActiveAndEnabled()) order.push_back(s);
  if (order.size() > 1) {
    std::vector<FocusScope*>& drawn = scopeDrawn_;
    drawn.clear();
    for (const auto& node : collectUiNodes(world_))
      if (auto* s = node.object->get<FocusScope>(); s && std::find(order.begin(), order.end(), s) != order.end()) drawn.push_back(s);
    for (FocusScope* s : order)
      if (std::find(drawn.begin(), drawn.end(), s) == drawn.end()) drawn.push_back(s);
    order.swap(drawn);
  }
  // The panels already handled before follow the new ones, so the loop below can notice those that
  // have closed.
  for (const auto& ref : scopes_)
    if (FocusScope* s = ref.get(); s && std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
  for (FocusScope* s : order) {
    const bool open = s->isActiveAndEnabled();
    if (open && s->openedSeq_ == 0) {
      // If A is drawn under B and both have just opened, A gets 1 and B gets 2. With Play selected
      // outside both, A remembers Play and B remembers the control A had just selected, so closing
      // them in turn walks back.
      s->openedSeq_ = ++scopeSeq_;
      Object* current = selected();
      if (!current || !s->contains(*current)) {
        s->returnTo_ = current;
        // Assigned directly because select() calls syncScopes, which would clear the scratch list
        // this loop is running over.
        selected_ = firstSelectableIn(*s);
      }
    } else if (!open && s->openedSeq_ != 0) {
      // Back to zero, so the next opening draws a fresh, higher number and goes on top.
      s->openedSeq_ = 0;
      Object* current = selected_.get();
      // Give the selection back unless it was moved somewhere that still stands.
      if (!current || current->isDestroyed() || !current->activeInHierarchy() || s->contains(*current))
        selected_ = s->returnTo_.get();
      s->returnTo_.reset();
    }
  }
  // A closed scope's return target can itself have gone; selected() drops it then.
}

void UiSystem::applyActions() {
  UiActions& a = actions();
  static constexpr std::pair<UiAction, NavDirection> kMoves[] = {{UiAction::Up, NavDirection::Up},
                                                                 {UiAction::Down, NavDirection::Down},
                                                                 {UiAction::Left, NavDirection::Left},
                                                                 {UiAction::Right, NavDirection::Right}};
  for (const auto& [action, dir] : kMoves) {
    if (!a.triggered(action)) continue;
    if (!selected()) {
      // Nothing selected yet: the first push picks the first control there is. A screen
      // without one (a battle, whose players' keys are menu keys too) is told at once.
      if (!world_.findComponent<Selectable>()) break;
      if (const auto controls = selectables(); !controls.empty()) select(&controls.front()->object());
    } else {
      navigate(dir);
    }
    // Leaves only the move loop; Submit is still checked in the same frame.
    break;  // one move a frame: a diagonal push goes the first way listed
  }
  if (a.triggered(UiAction::Submit)) World::guarded("menu submit", [&] { submit(); });
}

void UiSystem::lateFrame(World&) {
  std::erase_if(grids_, [](const Ref<GridLayout>& g) { return !g; });
  // Grids are placed before actions are applied, so the neighbour search works on this frame's
  // positions. Going by index stays valid if the list grows during arrange().
  for (size_t i = 0; i < grids_.size(); ++i)
    if (auto* grid = grids_[i].get(); grid && grid->object().activeInHierarchy()) grid->arrange();
  syncScopes();
  if (actionsDrive_) applyActions();
  syncScopes();  // a click may have opened or closed a panel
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
  // Controls refresh last, once the frame's selection and pressed counts have settled.
  for (size_t i = 0; i < controls_.size(); ++i)
    if (auto* control = controls_[i].get(); control && control->isActiveAndEnabled()) control->refresh();
}

}  // namespace vx
