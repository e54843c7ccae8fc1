/*
 * Finds which collider pairs touch now, compares them with those remembered, and notes the
 * differences as events. Pairs with static colliders are remembered in the body's own list, pairs
 * between bodies in one shared list. Both go through the same sorted comparison, which relies on
 * each pair being stored in serial order. Dropping a collider or body forgets its pairs at once,
 * without a comparison, and notes exits for the triggers among them.
 */
#include "engine/physics/PairTracker.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/BodyGrid.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTuning.h"

namespace vx {
namespace {

using physics_detail::near;

// Face to face within `skin`, or overlapping; corners meeting do not count.
bool touches(const Aabb& a, const Aabb& b, float skin) {
  // Each value is the overlap along one axis, negative for a gap. With skin 0.1, boxes flush in x
  // and sharing 1 in y give 0 and 1, a touch; at a shared corner both are 0, so neither exceeds
  // the skin.
  const float ox = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float oy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return ox >= -skin && oy >= -skin && (ox > skin || oy > skin);
}

bool isStatic(const Collider& c) { return !c.body() || c.body()->kind() == BodyKind::Static; }

}  // namespace

// The pair of two colliders if their layers meet and they touch (solids) or overlap (a
// trigger involved).
bool PairTracker::pairOf(Collider* x, Collider* y, ColliderPair& out) const {
  if (!layers_.meet(x->layer_, y->layer_)) return false;
  const bool trigger = x->isTrigger() || y->isTrigger();
  const float skin = tuning_.skin;
  const bool hit = trigger ? overlaps(x->bounds(), y->bounds(), skin) : touches(x->bounds(), y->bounds(), skin);
  if (!hit) return false;
  // Ordering by serial gives the same two colliders one form, whichever side the search started
  // from.
  const uint64_t sx = x->serial_, sy = y->serial_;
  out = sx < sy ? ColliderPair{sx, sy, x, y, trigger} : ColliderPair{sy, sx, y, x, trigger};
  return true;
}

void PairTracker::refreshStatic(Body& b, std::span<Collider* const> around) {
  has_.clear();
  ColliderPair pair;
  for (Collider* other : around) {
    if (!isStatic(*other) || !near(b.bounds_, other->world_, tuning_.skin)) continue;
    for (Collider* me : b.colliders_)
      if (pairOf(me, other, pair) && !other->object().isDestroyed()) has_.push_back(pair);
  }
  // The old list is already in order: it was copied from a sorted one, and erasing keeps order.
  std::sort(has_.begin(), has_.end());
  diff(b.pairs_, has_);
}

// Each body that moved is paired with the bodies the grid has near it.
void PairTracker::updateBodies(std::span<Body* const> bodies, const BodyGrid& grid) {
  moved_.clear();
  for (Body* b : bodies)
    if (b->pairsMoved_) moved_.push_back(b);
  if (moved_.empty()) return;
  had_.clear();
  // Only pairs with a moved side are taken out for comparison. A pair whose bodies both stood
  // still stays put, since it is not searched for again and would otherwise seem to have ended.
  std::erase_if(bodyPairs_, [&](const ColliderPair& p) {
    if (!p.a->owner_->pairsMoved_ && !p.b->owner_->pairsMoved_) return false;
    had_.push_back(p);
    return true;
  });
  has_.clear();
  ColliderPair pair;
  const float skin = tuning_.skin;
  for (const Body* s : moved_) {
    // A body skipped here finds no pairs, so those taken out above end in the comparison unless
    // its partner also moved and finds them.
    if (!s->inGrid_ || s->object().isDestroyed()) continue;
    for (const Body* t : grid.around(s->bounds_.expanded(skin))) {
      if (t == s || t->object().isDestroyed() || !(s->positionDriven() || t->positionDriven())) continue;
      // If both moved, the body with the lower join order records the pair: with orders 2 and 5,
      // the turn of 5 skips 2.
      if (t->pairsMoved_ && t->joinOrder_ < s->joinOrder_) continue;  // done as (t, s)
      if (!near(s->bounds_, t->bounds_, skin)) continue;
      for (Collider* x : s->colliders_)
        for (Collider* y : t->colliders_)
          if (pairOf(x, y, pair)) has_.push_back(pair);
    }
  }
  // Marks are cleared only after the whole search, because the duplicate check above reads them on
  // the other body too.
  for (Body* b : moved_) b->pairsMoved_ = false;
  std::sort(had_.begin(), had_.end());
  std::sort(has_.begin(), has_.end());
  bodyPairs_.insert(bodyPairs_.end(), has_.begin(), has_.end());
  diff(had_, has_);
}

// Walks two sorted lists: pairs only in `has` begin, pairs only in `had` end (an end is only
// heard for triggers). Then `had` becomes `has` (copied: each list keeps its own room).
void PairTracker::diff(std::vector<ColliderPair>& had, std::vector<ColliderPair>& has) {
  size_t i = 0, j = 0;
  while (i < had.size() || j < has.size()) {
    // With had {A, C} and has {B, C}, A ends, B begins, and C advances both sides silently.
    if (j == has.size() || (i < had.size() && had[i] < has[j])) {
      const ColliderPair& gone = had[i++];
      if (gone.trigger) events_.note(ContactEvents::Kind::TriggerExit, gone.a, gone.b);
    } else if (i == had.size() || has[j] < had[i]) {
      const ColliderPair& fresh = has[j++];
      events_.note(fresh.trigger ? ContactEvents::Kind::TriggerEnter : ContactEvents::Kind::Contact, fresh.a, fresh.b);
    } else {
      ++i;
      ++j;
    }
  }
  had.assign(has.begin(), has.end());
}

void PairTracker::drop(const Collider& c, std::span<Body* const> bodies) {
  auto dropFrom = [&](std::vector<ColliderPair>& pairs) {
    std::erase_if(pairs, [&](const ColliderPair& p) {
      if (p.a != &c && p.b != &c) return false;
      if (p.trigger) events_.note(ContactEvents::Kind::TriggerExit, p.a, p.b);
      return true;
    });
  };
  // The owner must still be set here, as it decides where to look. Pairs with a static collider
  // are kept by the bodies touching it, so each of those lists is searched.
  if (c.owner_ && c.owner_->kind_ != BodyKind::Static) {
    dropFrom(c.owner_->pairs_);
    dropFrom(bodyPairs_);
  } else {
    for (Body* b : bodies) dropFrom(b->pairs_);
  }
}

void PairTracker::drop(Body& b) {
  for (const ColliderPair& p : b.pairs_)
    if (p.trigger) events_.note(ContactEvents::Kind::TriggerExit, p.a, p.b);
  b.pairs_.clear();
  std::erase_if(bodyPairs_, [&](const ColliderPair& p) {
    if (p.a->owner_ != &b && p.b->owner_ != &b) return false;
    if (p.trigger) events_.note(ContactEvents::Kind::TriggerExit, p.a, p.b);
    return true;
  });
}

}  // namespace vx
