#include <gtest/gtest.h>

#include "engine/sdl/Viewport.h"

namespace {

using vx::Rect;
using vx::Vec2;
using vx::sdl::fitViewport;

struct Case {
  Vec2 output;
  Rect area;
  int worldScale;
  bool exact;
};

TEST(Viewport, FitsTheAspectAndSnapsToWholeMultiplesWhenTheyFillEnough) {
  const Vec2 native{768, 432};
  const Case cases[] = {
      {{1280, 720}, {0, 0, 1280, 720}, 2, false},       // 1.67: no whole multiple fills 90 %
      {{1536, 864}, {0, 0, 1536, 864}, 2, true},        // exactly twice
      {{1600, 900}, {32, 18, 1536, 864}, 2, true},      // 2.08: twice fills 96 %
      {{1920, 1080}, {0, 0, 1920, 1080}, 3, false},     // 2.5: drawn at 3x, smoothed down
      {{2560, 1440}, {128, 72, 2304, 1296}, 3, true},   // 3.33: three times fills 90 %
      {{1000, 1000}, {0, 218, 1000, 563}, 2, false},    // tall window: bars above and below
      {{2000, 600}, {466, 0, 1067, 600}, 2, false},     // wide window: bars left and right
      {{400, 300}, {0, 37, 400, 225}, 1, false},        // smaller than the art: scaled down
      {{768, 432}, {0, 0, 768, 432}, 1, true},
  };
  for (const auto& c : cases) {
    const auto v = fitViewport(c.output, native);
    SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
    EXPECT_EQ(v.area, c.area);
    EXPECT_EQ(v.worldScale, c.worldScale);
    EXPECT_EQ(v.exact, c.exact);
  }
}

TEST(Viewport, PixelExactScalingTakesTheLargestWholeMultipleWhateverItLeavesEmpty) {
  const Vec2 native{768, 432};
  const Case cases[] = {
      {{1280, 720}, {256, 144, 768, 432}, 1, true},    // 1.67: once, with wide bars
      {{1920, 1080}, {192, 108, 1536, 864}, 2, true},  // 2.5: twice
      {{1536, 864}, {0, 0, 1536, 864}, 2, true},
      {{400, 300}, {0, 37, 400, 225}, 1, false},       // smaller than the art: scaled down as before
  };
  for (const auto& c : cases) {
    const auto v = fitViewport(c.output, native, true);
    SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
    EXPECT_EQ(v.area, c.area);
    EXPECT_EQ(v.worldScale, c.worldScale);
    EXPECT_EQ(v.exact, c.exact);
  }
}

TEST(Viewport, EmptySizesGiveAnEmptyArea) {
  EXPECT_EQ(fitViewport({0, 720}, {768, 432}).area, Rect{});
  EXPECT_EQ(fitViewport({1280, 720}, {0, 0}).area, Rect{});
}

TEST(Viewport, OutputPointsBecomeGamePointsInsideTheBars) {
  const auto v = fitViewport({1600, 900}, {768, 432});
  EXPECT_EQ(v.toGame({32, 18}), (Vec2{0, 0}));
  EXPECT_EQ(v.toGame({100, 50}), (Vec2{68, 32}));
}

}  // namespace
