/*
 * Queues trigger and contact events as they are noted, then hands them to behaviours in a
 * repeatable order when deliver() runs. Each event goes to both colliders' sides, and every side
 * reaches the behaviours on the collider's own object and on its body's object.
 */
#include "engine/physics/ContactEvents.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace vx {

using physics_detail::present;

void ContactEvents::note(Kind kind, Collider* a, Collider* b) {
  // Lower serial first, so a pair noted as (9, 4) or (4, 9) is stored as 4, 9 and sorts the same.
  if (a->serial_ > b->serial_) std::swap(a, b);
  pending_.push_back(Event{kind, Ref<Collider>(a), Ref<Collider>(b), a->serial_, b->serial_, pending_.size()});
}

// Gives one side of an event to the behaviours of its collider's object and of its body's.
template <class Call>
void ContactEvents::dispatch(const Ref<Collider>& self, const Ref<Collider>& other, const char* what, Call call) {
  Collider* s = self.get();
  if (!s) return;
  Object* first = &s->object();
  Object* second = s->body() ? &s->body()->object() : nullptr;
  // A body on the collider's own object leaves the second target empty, or its behaviours would
  // hear the event twice.
  Ref<Object> targets[2] = {first, second == first ? nullptr : second};
  for (auto& target : targets) {
    Object* t = target.get();
    if (!t) continue;
    // The behaviours are listed before any is called, as a handler may add or remove components on
    // the object being walked.
    listeners_.clear();
    for (const auto& component : t->components())
      if (auto* behaviour = component->asBehaviour()) listeners_.emplace_back(behaviour);
    for (auto& ref : listeners_) {
      Collider* me = self.get();
      Collider* them = other.get();
      // Checked before every call, since the previous handler may have destroyed or deactivated
      // either collider; the rest of this side is then dropped.
      if (!me || !them || !present(*me) || !present(*them)) return;
      Behaviour* behaviour = ref.get();
      if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
      World::guarded(what, [&] { call(*behaviour, *them); });
    }
  }
}

void ContactEvents::deliver() {
  if (pending_.empty()) return;
  // Events noted by handlers land in pending_ and wait for the next deliver(), so the list being
  // walked never grows.
  delivering_.swap(pending_);
  pending_.clear();
  // Ties keep the order they were noted in (a plain sort on the noted place needs no buffer).
  std::sort(delivering_.begin(), delivering_.end(), [](const Event& x, const Event& y) {
    if (x.first != y.first) return x.first < y.first;
    if (x.second != y.second) return x.second < y.second;
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.noted < y.noted;
  });
  for (const Event& e : delivering_) {
    for (int side = 0; side < 2; ++side) {
      const Ref<Collider>& self = side == 0 ? e.a : e.b;
      const Ref<Collider>& other = side == 0 ? e.b : e.a;
      switch (e.kind) {
        case Kind::TriggerEnter:
          dispatch(self, other, "onTriggerEnter", [](Behaviour& h, Collider& c) { h.onTriggerEnter(c); });
          break;
        case Kind::TriggerExit:
          dispatch(self, other, "onTriggerExit", [](Behaviour& h, Collider& c) { h.onTriggerExit(c); });
          break;
        case Kind::Contact:
          dispatch(self, other, "onContact", [](Behaviour& h, Collider& c) { h.onContact(c); });
          break;
      }
    }
  }
  delivering_.clear();
}

}  // namespace vx
