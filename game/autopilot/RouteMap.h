#pragma once
// The cheapest way, in frames, from one tank's grid point to every other: a step into open
// ground costs a step's frames, a step into brick (or rock, for a tank whose shells break it)
// also the shot that clears it, and each grid point may carry an extra cost (danger, other tanks).
#include <array>
#include <cstdint>
#include <optional>

#include "game/autopilot/BattleView.h"

namespace autopilot {

struct RouteCosts {
  int step = 9;           // frames of one step and the frame that ends it
  int shot = 20;          // frames to shoot away a row of brick ahead
  bool breaksRock = false;
};

class RouteMap {
 public:
  static constexpr int kUnreachable = 1 << 28;

  // `extra`: added when a step ends on that grid point (index y * kCells + x).
  void plan(const BattleView& view, GridPoint from, const RouteCosts& costs,
            const std::array<uint16_t, kCells * kCells>& extra);

  int cost(GridPoint p) const { return onGrid(p) ? cost_[index(p)] : kUnreachable; }
  // The first step on the cheapest way to `to`; none when there is none or `to` is the start.
  std::optional<Dir> firstStep(GridPoint to) const;
  // What stands in the two cells a tank at `p` would enter going `d`: open, brick to shoot, or no way.
  enum class Ahead : uint8_t { Open, Shoot, Blocked };
  static Ahead ahead(const BattleView& view, GridPoint p, Dir d, bool breaksRock);

 private:
  static size_t index(GridPoint p) { return static_cast<size_t>(p.y * kCells + p.x); }
  std::array<int, kCells * kCells> cost_{};
  std::array<int8_t, kCells * kCells> cameBy_{};  // the Dir that reached the point, -1 none
  GridPoint from_;
};

}  // namespace autopilot
