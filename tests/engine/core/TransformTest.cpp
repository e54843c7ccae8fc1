#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

namespace {

// World values are kept until something above moves: every kind of change shows at once.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
  vx::World w;
  vx::Object* root = w.create("root");
  vx::Object* mid = w.create("mid", root);
  vx::Object* leaf = w.create("leaf", mid);
  mid->setLocalPosition({1, 0, 0});
  leaf->setLocalPosition({1, 0, 0});
  vx::Object* other = w.create("other");
  other->setPosition({0, 5, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec3 leaf;
  };
  const std::vector<Step> steps = {
      {"as built", [] {}, {2, 0, 0}},
      {"root moves", [&] { root->setPosition({1, 1, 0}); }, {3, 1, 0}},
      {"root turns a quarter", [&] { root->setLocalRotation({0, 0, 90}); }, {1, 3, 0}},
      {"mid scales", [&] { mid->setLocalScale({2, 2, 1}); }, {1, 4, 0}},
      {"root turns back", [&] { root->setRotation({0, 0, 0}); }, {4, 1, 0}},
      {"mid under another", [&] { mid->setParent(other, false); }, {3, 5, 0}},
      {"leaf moved in the world", [&] { leaf->setPosition({7, 7, 0}); }, {7, 7, 0}},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_NEAR(leaf->position().x, s.leaf.x, 1e-5) << s.what;
    EXPECT_NEAR(leaf->position().y, s.leaf.y, 1e-5) << s.what;
  }
  const uint64_t before = leaf->changeCount();
  other->setPosition({0, 6, 0});
  EXPECT_GT(leaf->changeCount(), before);  // a move above counts as a change of the leaf
}

}  // namespace
