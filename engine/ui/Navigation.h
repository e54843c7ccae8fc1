#pragma once
// The spatial search behind menu navigation: which of some screen points lies next to a
// point in a direction. A candidate must lie ahead, within about 63 degrees of the direction
// (sideways drift at most twice the distance ahead); among those the one with the least
// distance ahead plus twice the drift wins, so a control straight across beats a nearer
// diagonal one. Ties go to the earlier candidate. Screen space: y grows downward.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace vx {

Vec2 directionVector(NavDirection dir);

// Index of the neighbour of `from` among `candidates`, or -1 if none lies that way.
int pickNeighbour(Vec2 from, NavDirection dir, const std::vector<Vec2>& candidates);

}  // namespace vx
