/*
 * Picks the control a directional step should move to, by scoring candidate points on distance
 * ahead and sideways drift.
 */
#include "engine/ui/Navigation.h"

#include <cmath>

namespace vx {

Vec2 directionVector(NavDirection dir) {
  switch (dir) {
    case NavDirection::Up: return {0, -1};
    case NavDirection::Down: return {0, 1};
    case NavDirection::Left: return {-1, 0};
    case NavDirection::Right: return {1, 0};
  }
  return {0, 0};
}

// Returns an index into `candidates`, or -1 when none lies that way.
int pickNeighbour(Vec2 from, NavDirection dir, const std::vector<Vec2>& candidates) {
  constexpr float kMinAhead = 0.5f;  // pixels: a control level with this one is not ahead of it
  constexpr float kDriftWeight = 2;
  const Vec2 d = directionVector(dir);
  int best = -1;
  float bestScore = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Vec2 v = candidates[i] - from;
    const float ahead = v.x * d.x + v.y * d.y;
    const float drift = std::fabs(v.x * d.y - v.y * d.x);
    // Drops what is behind or too far aside: 100 ahead allows at most 200 of drift.
    if (ahead < kMinAhead || drift > kDriftWeight * ahead) continue;
    // Lowest wins: going right, (120, 0) scores 120 and beats (100, 20) at 140. On a tie the
    // earlier candidate stays.
    const float score = ahead + kDriftWeight * drift;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

}  // namespace vx
