#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

using vx::Vec3;

// The four facings, as x/y/z angles: two of them mirror the sprite.
struct Facing {
  Vec3 euler;
  Vec3 forward;  // where the sprite's "up" points in the world
};

TEST(Transform, FacingsAreExact) {
  const Facing cases[] = {
      {{0, 0, 0}, {0, 1, 0}},
      {{180, 0, 0}, {0, -1, 0}},
      {{180, 0, 90}, {-1, 0, 0}},
      {{0, 0, -90}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    const Vec3 up = vx::Mat3::rotation(c.euler) * Vec3{0, 1, 0};
    EXPECT_EQ(up.xy(), c.forward.xy()) << c.euler.x << "," << c.euler.z;
  }
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPositionOnReparent) {
  vx::World w;
  vx::Object* parent = w.create("p");
  parent->setPosition({1, 1, 0});
  parent->setRotation({0, 0, 90});
  vx::Object* child = w.create("c");
  child->setPosition({2, 1, 0});
  child->setParent(parent, true);
  EXPECT_NEAR(child->position().x, 2, 1e-6);
  EXPECT_NEAR(child->position().y, 1, 1e-6);
  EXPECT_NEAR(child->localPosition().y, -1, 1e-6);  // rotated frame
  vx::Object* other = w.create("o");
  other->setPosition({5, 5, 0});
  other->setParent(parent, false);  // local kept: moves with the parent
  EXPECT_EQ(other->localPosition(), (Vec3{5, 5, 0}));
  EXPECT_NEAR(other->position().x, 1 - 5, 1e-5);
  EXPECT_NEAR(other->position().y, 1 + 5, 1e-5);
}

TEST(Transform, WorldRotationRoundTrips) {
  vx::World w;
  vx::Object* parent = w.create("p");
  parent->setRotation({0, 0, 90});
  vx::Object* child = w.create("c", parent);
  child->setRotation({180, 0, 90});
  // Angles are not unique (x 180, z 90 equals y 180, z 270); the rotation itself must match.
  EXPECT_EQ(child->worldRotationMatrix(), vx::Mat3::rotation({180, 0, 90}));
  EXPECT_EQ(vx::Mat3::rotation(child->rotation()), vx::Mat3::rotation({180, 0, 90}));
}

}  // namespace
