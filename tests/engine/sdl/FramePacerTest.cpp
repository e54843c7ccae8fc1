/*
 * Checks how many frames a pacer hands out for the time passed to it, using made-up refresh
 * intervals instead of a real clock. Each test keeps one pacer through its calls, because time
 * left over from one call counts towards the next.
 */
#include <gtest/gtest.h>

#include "engine/sdl/FramePacer.h"

namespace {

using vx::sdl::FramePacer;

// Frames stepped over `seconds` of a display presenting every `refresh` seconds.
int framesOver(double seconds, double refresh) {
  FramePacer pacer;
  int frames = pacer.due(0, 30);
  // The small tolerance keeps the last refresh when the summed steps land a hair past the end.
  for (double t = refresh; t <= seconds + 1e-9; t += refresh) frames += pacer.due(refresh, 30);
  return frames;
}

TEST(FramePacer, ThirtyFramesASecondWhateverTheDisplaysRefresh) {
  for (const double hz : {30.0, 60.0, 75.0, 144.0, 240.0, 20.0}) {
    SCOPED_TRACE(hz);
    EXPECT_EQ(framesOver(10, 1 / hz), 301);  // the first frame at once, then 30 a second
  }
}

TEST(FramePacer, ASixtyHertzDisplayGetsAFrameEverySecondRefresh) {
  FramePacer pacer;
  EXPECT_EQ(pacer.due(0, 30), 1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(pacer.due(1.0 / 60, 30), 0);
    EXPECT_EQ(pacer.due(1.0 / 60, 30), 1);
  }
}

TEST(FramePacer, AStallIsNotCaughtUpAndTimeNeverRunsBackwards) {
  FramePacer pacer;
  pacer.due(0, 30);
  // Two seconds hold 60 frames at 30 a second, yet 4 come out and the rest are dropped.
  EXPECT_EQ(pacer.due(2.0, 30), 4);
  EXPECT_EQ(pacer.due(-5.0, 30), 0);
  EXPECT_NEAR(pacer.untilNext(30), 1.0 / 30, 1e-9);
}

}  // namespace
