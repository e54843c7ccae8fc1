/*
 * Compares computed screen rectangles and points with values worked out by hand, for objects under
 * the fixture's 1280 x 720 canvas. Sizes and offsets are given in canvas units, while rect() and
 * the position calls answer in screen pixels, so changing the screen size scales the results. No
 * test here steps a frame: every layout change must show in the next read.
 */
#include "engine/core/World.h"
#include "engine/ui/WorldPoint.h"
#include "engine/render/Camera.h"
#include "UiFixture.h"

namespace {

using vx::Rect;
using vx::Vec2;

struct LayoutTest : vx::test::UiFixture {};

TEST_F(LayoutTest, AnchorsPivotSizeAndOffsetPlaceTheRectangle) {
  // The size is added to the span between the anchors, then the pivot is placed on the anchor
  // point plus the offset. For the bottom-right case, x = 1280 - 10 - 200 = 1070 and y = 720 - 10
  // - 100 = 610. For the stretched case the width is 1280 - 40 = 1240, which leaves 20 on each
  // side.
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, size, offset;
    Rect expected;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {540, 310, 200, 100}},
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20, 200, 100}},
      {"bottom-right pivot", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {1070, 610, 200, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1240, 700}},
      {"top strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}, {0, 0, 1280, 80}},
  };
  vx::Object* o = world.create("o", canvas);
  auto* layout = o->add<vx::RectLayout>();
  // One object serves all the cases, so every property is set each time and nothing carries over
  // from the case before.
  for (const auto& c : cases) {
    layout->setAnchors(c.anchorMin, c.anchorMax);
    layout->setPivot(c.pivot);
    layout->setSize(c.size);
    layout->setOffset(c.offset);
    EXPECT_EQ(layout->rect(), c.expected) << c.what;
  }
}

TEST_F(LayoutTest, ChildrenNestInTheirParentAndTheCanvasScalesToTheScreen) {
  vx::Object* panel = box("panel", {100, 50, 400, 300});
  vx::Object* child = world.create("child", panel);
  // Hangs from the middle of the panel's top edge: x = 100 + 200 - 50 = 250 and y = 50 + 10 = 60.
  child->add<vx::RectLayout>(Vec2{100, 40}, Vec2{0, 10}, Vec2{0.5f, 0}, Vec2{0.5f, 0});
  EXPECT_EQ(child->get<vx::RectLayout>()->rect(), (Rect{250, 60, 100, 40}));

  ui.setScreenSize({1920, 1080});  // 1.5 screen pixels per canvas unit
  EXPECT_EQ(panel->get<vx::RectLayout>()->rect(), (Rect{150, 75, 600, 450}));
  EXPECT_EQ(child->get<vx::RectLayout>()->rect(), (Rect{375, 90, 150, 60}));

  ui.setScreenSize({1280, 1080});  // wider than the reference aspect: fit the width
  // The width ratio is 1280 / 1280 = 1 and the height ratio 1080 / 720 = 1.5. The smaller one is
  // used.
  EXPECT_FLOAT_EQ(canvas->get<vx::Canvas>()->scaleFactor(), 1.0f);
}

TEST_F(LayoutTest, ObjectScaleShrinksAboutThePivotWithChildren) {
  vx::Object* icon = world.create("icon", canvas);
  icon->add<vx::RectLayout>(Vec2{40, 40}, Vec2{100, 100});
  vx::Object* inner = box("inner", {0, 0, 20, 20}, icon);
  icon->setLocalScale({0.5f, 0.5f, 1});
  // The pivot sits at {740, 460} and stays there. Half of 40 is 20, so the corner moves in from
  // {720, 440} to {730, 450}, and the child in that corner moves with it.
  EXPECT_EQ(icon->get<vx::RectLayout>()->rect(), (Rect{730, 450, 20, 20}));
  EXPECT_EQ(inner->get<vx::RectLayout>()->rect(), (Rect{730, 450, 10, 10}));
  icon->setLocalScale({0, 0, 0});
  EXPECT_EQ(icon->get<vx::RectLayout>()->rect().w, 0);
}

TEST_F(LayoutTest, ScreenPointsConvertToLocalUnitsAroundThePivot) {
  // A 200 x 200 joystick pad, pivot in the centre, on a screen twice the reference size.
  ui.setScreenSize({2560, 1440});
  vx::Object* pad = world.create("pad", canvas);
  auto* layout = pad->add<vx::RectLayout>(Vec2{200, 200}, Vec2{150, -150}, Vec2{0, 1});
  const Vec2 pivot = layout->screenPosition();
  // In canvas units the pivot is at {0 + 150, 720 - 150} = {150, 570}, and the scale of 2 doubles
  // it.
  EXPECT_EQ(pivot, (Vec2{300, 1140}));
  const Vec2 local = layout->screenToLocal(pivot + Vec2{120, 80});
  EXPECT_EQ(local, (Vec2{60, 40})) << "local units, y down like the screen";
  EXPECT_EQ(layout->localToScreen(local), (pivot + Vec2{120, 80}));

  layout->setScreenPosition({1280, 720});
  // The call places the pivot, not the corner. The pad is 400 pixels wide here, so its left edge
  // is 1280 - 200 = 1080.
  EXPECT_EQ(layout->rect(), (Rect{1080, 520, 400, 400}));
  // The distance is in screen pixels and is not multiplied by the scale of 2: 1280 - 200 = 1080.
  layout->moveByPixels({-200, 0});
  EXPECT_EQ(layout->screenPosition(), (Vec2{1080, 720}));
}

TEST_F(LayoutTest, LabelsFollowWorldPointsThroughTheMainCamera) {
  vx::Object* label = box("score", {0, 0, 60, 30});
  EXPECT_FALSE(vx::placeAtWorldPoint(*label->get<vx::RectLayout>(), {1, 1, 0})) << "no camera yet";
  auto* camera = world.create("camera")->add<vx::Camera>();
  camera->setHalfHeight(3.6f);  // 100 pixels a unit
  ASSERT_TRUE(vx::placeAtWorldPoint(*label->get<vx::RectLayout>(), {1, 1, 0}));
  // One unit right and one up from the centre gives {640 + 100, 360 - 100}, as world y points up
  // and screen y down.
  EXPECT_EQ(label->get<vx::RectLayout>()->screenPosition(), (Vec2{740, 260}));

  ui.setScreenSize({640, 360});  // the UI's pixels are half the camera's
  const auto p = vx::worldToUiPoint(world, {1, 1, 0});
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (Vec2{370, 130}));
  const auto back = vx::uiPointToWorld(world, *p);
  ASSERT_TRUE(back);
  // Compared with a tolerance because the point went through floating-point conversions both ways.
  EXPECT_NEAR(back->x, 1, 1e-5);
  EXPECT_NEAR(back->y, 1, 1e-5);
}

}  // namespace
