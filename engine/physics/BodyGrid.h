#pragma once
// The moving bodies (Dynamic and Kinematic, live), filed by the grid cells their bounds cover,
// so the sweeps, the pairs between bodies and the queries look only at bodies near them: a
// battle's cost then grows with its tanks, not with their square.
//
// Cells are hashed into a fixed number of buckets, each entry noting its cell, so cells that
// share a bucket do not mix. Nothing is allocated once the buckets have grown to the most
// entries they held.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Aabb.h"

namespace vx {

class Body;

class BodyGrid {
 public:
  BodyGrid();

  // World units: about a tank, so a tank covers one to four cells.
  static constexpr float kCellSize = 0.5f;

  // The cells a box covers (inclusive).
  struct Cells {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    static Cells of(const Aabb& box);
    int64_t count() const { return int64_t{x1 - x0 + 1} * int64_t{y1 - y0 + 1}; }
    bool meets(const Cells& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool operator==(const Cells&) const = default;
  };

  // Files the body under the cells its bounds cover now, or takes it out (member false).
  // Call it whenever its bounds change or it joins or leaves the world.
  void place(Body& b, bool member);
  // The members whose cells meet `box` (every member whose bounds meet it, and perhaps a few
  // more), each once, in no particular order. Valid until the next call.
  std::span<Body* const> around(const Aabb& box) const;
  // Every member, in the order they joined.
  std::span<Body* const> members() const { return members_; }

 private:
  static constexpr size_t kBuckets = 256;
  // A body covering more cells than this is kept aside and offered to every look.
  static constexpr int64_t kMostCells = 16;
  struct Entry {
    int x, y;      // the cell it is filed under
    Cells cells;   // all the body covers
    Body* body;
  };
  static size_t bucketOf(int x, int y);
  void file(Body& b, const Cells& cells, bool in);

  std::array<std::vector<Entry>, kBuckets> buckets_;
  std::vector<Body*> members_;  // in join order
  std::vector<Entry> wide_;     // members covering more than kMostCells cells
  mutable std::vector<Body*> found_;
};

}  // namespace vx
