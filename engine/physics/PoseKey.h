#pragma once
// Remembers the local transforms along an object's parent chain, so the physics world can tell
// cheaply whether a collider's shape or place may have changed without recomputing world
// transforms for hundreds of tiles that never move.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace vx {

// One object's own transform and parent.
struct LocalPose {
  const Object* parent = nullptr;
  Vec3 position, rotation, scale;
  static LocalPose of(const Object& o, bool withPosition = true) {
    return {o.parent(), withPosition ? o.localPosition() : Vec3{}, o.localRotation(), o.localScale()};
  }
  bool operator==(const LocalPose&) const = default;
};

class PoseKey {
 public:
  // Compares the chain from `o` up to the root with the one seen last time and remembers the
  // new one. Local positions of `positionsStopAt` and its ancestors are left out (a body's own
  // position is tracked by the body). True if anything differs, or on the first call.
  bool changed(const Object& o, const Object* positionsStopAt = nullptr) {
    bool diff = depth_ < 0;
    int i = 0;
    bool positions = true;
    for (const Object* at = &o; at; at = at->parent(), ++i) {
      if (at == positionsStopAt) positions = false;
      if (i >= kMaxDepth) {  // deeper than we keep: always recompute
        depth_ = -1;
        return true;
      }
      const LocalPose now = LocalPose::of(*at, positions);
      if (!(levels_[static_cast<size_t>(i)] == now)) {
        levels_[static_cast<size_t>(i)] = now;
        diff = true;
      }
    }
    if (depth_ != i) diff = true;
    depth_ = i;
    return diff;
  }
  void reset() { depth_ = -1; }

 private:
  static constexpr int kMaxDepth = 6;
  std::array<LocalPose, kMaxDepth> levels_{};
  int depth_ = -1;
};

// Tells, once per pass, whether an object or any of its ancestors moved since the last pass.
// Hundreds of tiles share one map root: its transform is compared once, not once per tile.
class AncestorWatch {
 public:
  void beginPass() {
    ++pass_;
    if (entries_.size() > 64 && pass_ % 64 == 0)  // forget objects no longer looked at
      std::erase_if(entries_, [&](const auto& e) { return e.second.pass + 1 < pass_; });
    last_ = nullptr;
  }
  bool changed(const Object* o) {
    bool any = false;
    for (; o; o = o->parent()) any |= check(*o);
    return any;
  }

 private:
  struct Entry {
    LocalPose pose;
    int64_t pass = -1;
    bool changed = true;
  };
  bool check(const Object& o) {
    Entry* e = last_ && lastObject_ == &o ? last_ : &entries_[&o];
    last_ = e;
    lastObject_ = &o;
    if (e->pass == pass_) return e->changed;
    const LocalPose now = LocalPose::of(o);
    e->changed = e->pass < 0 || !(e->pose == now);
    e->pose = now;
    e->pass = pass_;
    return e->changed;
  }
  std::unordered_map<const Object*, Entry> entries_;
  Entry* last_ = nullptr;
  const Object* lastObject_ = nullptr;
  int64_t pass_ = 0;
};

}  // namespace vx
