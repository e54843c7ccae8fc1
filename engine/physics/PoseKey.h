#pragma once
// Remembers the local transforms along an object's parent chain, so the physics world can tell
// whether a body's collider changed shape or place relative to the body without recomputing
// its box (a change count only says that something was set, perhaps to the same value).
#include <array>
#include <cstdint>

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

}  // namespace vx
