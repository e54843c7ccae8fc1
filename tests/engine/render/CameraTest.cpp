/*
 * Checks the mapping between world units and screen pixels in both directions, and which camera
 * counts as the main one. The fixture's camera stands at (1, 2), and its half height fixes the
 * scale, so the expected pixels can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using vx::Vec2;
using vx::Vec3;

struct CameraFixture : ::testing::Test {
  vx::World world;
  vx::Camera* camera = nullptr;
  void SetUp() override {
    vx::Object* o = world.create("Main Camera");
    o->setPosition({1, 2, -10});
    camera = o->add<vx::Camera>();
    camera->setHalfHeight(3.6f);  // 100 pixels a unit on a 720-pixel screen
  }
};

// For example (2, 1) lies one unit right of the camera and one below it: 640 + 100 and 360 + 100
// give (740, 460).
TEST_F(CameraFixture, KnownPointsLandOnScreenPixels) {
  struct Case {
    Vec3 world;
    Vec2 screen;
  } cases[] = {
      {{1, 2, 0}, {640, 360}},       // the camera's centre is the screen's centre
      {{1, 5.6f, 0}, {640, 0}},      // top edge (y grows upward in the world, downward on screen)
      {{-5.4f, -1.6f, 0}, {0, 720}}, // bottom-left corner
      {{2, 1, 3}, {740, 460}},       // depth does not matter
  };
  for (const auto& c : cases) {
    const Vec2 s = camera->worldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
  }
}

TEST_F(CameraFixture, ScreenToWorldRoundTripsAtAnyScreenSize) {
  for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{800, 1280}}) {
    camera->setScreenSize(size);
    for (Vec3 p : {Vec3{0, 0}, Vec3{-3.25f, 1.5f}, Vec3{7, -2.24f}}) {
      // Only x and y are compared, because a screen point holds no depth to bring back.
      const Vec3 back = camera->screenToWorld(camera->worldToScreen(p));
      EXPECT_NEAR(back.x, p.x, 1e-4);
      EXPECT_NEAR(back.y, p.y, 1e-4);
    }
  }
}

TEST_F(CameraFixture, MainIsTheFirstEnabledCameraOnAnActiveObject) {
  vx::Camera* second = world.create("Second")->add<vx::Camera>();
  EXPECT_EQ(vx::Camera::main(world), camera);
  camera->setEnabled(false);
  EXPECT_EQ(vx::Camera::main(world), second);
  // The camera component itself is still enabled here; its inactive object alone rules it out,
  // which leaves no main camera and a null result.
  second->object().setActive(false);
  EXPECT_EQ(vx::Camera::main(world), nullptr);
}

}  // namespace
