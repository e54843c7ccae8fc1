/*
 * Checks the sweep function by itself, without a World: a start, a target, the mover's boxes and a
 * set of obstacles go in, and the position reached comes out. Tables of cases cover flush stops,
 * sliding, exact-fit gaps and slipping past corners. After most moves the tests also check that
 * the mover does not overlap a wall it was clear of at the start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Sweep.h"

namespace {

using vx::Aabb;
using vx::SweepObstacle;
using vx::Vec2;

constexpr float kSkin = vx::PhysicsTuning{}.skin;
constexpr float kCornerSlip = 0.07f;  // a quarter tile and a little, as the battle slips
// Given relative to the mover's position, so it is translated by the result before overlap checks.
// The second argument of around is a half size: the box is 0.48 wide and a tile is 0.24.
constexpr Aabb kTank = Aabb::around({0, 0}, {0.24f, 0.24f});
Aabb tile(float x, float y) { return Aabb::around({x, y}, {0.12f, 0.12f}); }

struct SweepCase {
  const char* name;
  Vec2 from, to;
  std::vector<Aabb> walls;
  Vec2 expected;
};

TEST(Sweep, StopsFlushOrSlides) {
  // 1.2 - 0.12 - 0.24 = 0.84 for the mover's centre. In the gap cases, tiles at -0.36 and 0.36
  // leave exactly 0.48 free; moving one to -0.35 takes 0.01 away and blocks the way.
  const float flushRight = (1.2f - 0.12f) - 0.24f;
  const std::vector<SweepCase> cases = {
      {"free move", {0, 0}, {0.5f, 0.25f}, {tile(2, 2)}, {0.5f, 0.25f}},
      {"stops flush moving right", {0, 0}, {1.5f, 0}, {tile(1.2f, 0)}, {flushRight, 0}},
      {"stops flush moving left", {0, 0}, {-1.5f, 0}, {tile(-1.2f, 0)}, {(-1.2f + 0.12f) + 0.24f, 0}},
      {"stops flush moving up", {0, 0}, {0, 2}, {tile(0, 1.2f)}, {0, (1.2f - 0.12f) - 0.24f}},
      {"already flush stays exactly", {flushRight, 0}, {flushRight + 0.1f, 0}, {tile(1.2f, 0)}, {flushRight, 0}},
      {"nearest of two walls", {0, 0}, {3, 0}, {tile(2.0f, 0), tile(1.2f, 0)}, {flushRight, 0}},
      {"flush beside does not block", {0, 0.36f}, {1.5f, 0.36f}, {tile(1.2f, 0)}, {1.5f, 0.36f}},
      {"diagonal slides along a wall", {0, 0}, {0.3f, 1.0f}, {tile(0, 0.6f), tile(0.24f, 0.6f), tile(0.48f, 0.6f)},
       {0.3f, (0.6f - 0.12f) - 0.24f}},
      {"already inside can leave", {0, 0}, {-0.5f, 0}, {tile(0.1f, 0)}, {-0.5f, 0}},
      {"exact-fit gap", {0, 0}, {0, 1.0f}, {tile(-0.36f, 0.5f), tile(0.36f, 0.5f)}, {0, 1.0f}},
      {"a hair narrower than the tank blocks", {0, 0}, {0, 1.0f}, {tile(-0.35f, 0.5f), tile(0.36f, 0.5f)},
       {0, (0.5f - 0.12f) - 0.24f}},
  };
  for (const auto& c : cases) {
    std::vector<SweepObstacle> obstacles;
    // The number is a bit set of the mover boxes this obstacle blocks; bit 0 stands for the first
    // box.
    for (const auto& w : c.walls) obstacles.push_back({w, 1u});
    const Vec2 at = vx::sweepMove(c.from, c.to, std::vector<Aabb>{kTank}, obstacles, kSkin);
    EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.name;
    const Aabb box = kTank.translated(at);
    for (const auto& w : c.walls) {
      // A mover that starts inside a wall may leave it, so that wall is exempt from the final
      // check.
      if (vx::overlaps(kTank.translated(c.from), w, kSkin)) continue;  // started inside it
      EXPECT_FALSE(vx::overlaps(box, w)) << c.name;
    }
  }
}

TEST(Sweep, ObstacleOnlyBlocksTheBoxesItMeets) {
  const std::vector<Aabb> movers = {kTank, Aabb::around({0, 0}, {0.1f, 0.1f})};
  const std::vector<SweepObstacle> onlySecond = {{tile(1.2f, 0), 2u}};
  const Vec2 at = vx::sweepMove({0, 0}, {1.5f, 0}, movers, onlySecond, kSkin);
  // Bit 1 selects the second, smaller box, so its half width of 0.1 decides: 0.98 instead of the
  // 0.84 that the large box would give.
  EXPECT_FLOAT_EQ(at.x, (1.2f - 0.12f) - 0.1f);
}

}  // namespace

namespace {

// A tank a little off the grid driving at a gap its own size is slipped sideways into it; a wall
// straight ahead, a corner too far in, or no room beside the corner keep it flush where it is.
TEST(Sweep, SlipsPastCornersOnlyWhenThatFits) {
  const std::vector<Aabb> gap = {tile(-0.36f, 0.5f), tile(0.36f, 0.5f)};
  const float flushBelow = (0.5f - 0.12f) - 0.24f;
  std::vector<Aabb> gapWithNeighbour = gap;
  // This tile starts at x = 0.21 and the tank's right face is at 0.185. That leaves 0.025 of room
  // where the slip needs 0.055.
  gapWithNeighbour.push_back(tile(0.33f, 0));
  // An offset of 0.055 or 0.06 is within the slip limit of 0.07 and 0.10 is not. A successful slip
  // still reaches the full y = 1.0.
  const std::vector<SweepCase> cases = {
      {"slips right into the gap", {-0.055f, 0}, {-0.055f, 1.0f}, gap, {0, 1.0f}},
      {"slips left into the gap", {0.06f, 0}, {0.06f, 1.0f}, gap, {0, 1.0f}},
      {"a wall ahead stops it", {0, 0}, {0, 1.0f}, {tile(-0.12f, 0.5f), tile(0.12f, 0.5f)}, {0, flushBelow}},
      {"too far off the grid", {-0.10f, 0}, {-0.10f, 1.0f}, gap, {-0.10f, flushBelow}},
      {"no room beside the corner", {-0.055f, 0}, {-0.055f, 1.0f}, gapWithNeighbour, {-0.055f, flushBelow}},
  };
  for (const auto& c : cases) {
    std::vector<SweepObstacle> obstacles;
    for (const auto& w : c.walls) obstacles.push_back({w, 1u});
    const Vec2 at = vx::sweepMove(c.from, c.to, std::vector<Aabb>{kTank}, obstacles, kSkin, kCornerSlip);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.name;
    for (const auto& w : c.walls) EXPECT_FALSE(vx::overlaps(kTank.translated(at), w, kSkin)) << c.name;
  }
}

}  // namespace
