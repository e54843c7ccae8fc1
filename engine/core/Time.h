#pragma once
// Frame time as behaviours see it. Written only by the world's frame loop.
#include <cstdint>

namespace vx {

struct Time {
  float deltaTime = 0;          // this frame, scaled (0 while the time scale is 0)
  float unscaledDeltaTime = 0;  // this frame, wall clock
  float timeScale = 1;          // 0 freezes physics, timers and routines
  double time = 0;              // game time since start, scaled
  double unscaledTime = 0;      // since start, wall clock
  int64_t frameCount = 0;       // frames completed before this one began; 1 during the first
  int targetFrameRate = 30;     // the loop's pace; frame-counted rules assume 30

  // Physics advances in fixed steps of this many seconds of game time: two steps per
  // frame at 30 frames a second. Scaled time feeds the step count, never the step size.
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
};

}  // namespace vx
