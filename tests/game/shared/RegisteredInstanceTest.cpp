/*
 * Checks that the static instance follows the newest registered component: a newer one takes it
 * over, the end of an older one leaves it alone, and the end of the holder sets it to null.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/RegisteredInstance.h"

namespace {

struct Registered : vx::Behaviour, RegisteredInstance<Registered> {
  void onCreate() override { registerInstance(); }
  void onDestroy() override { unregisterInstance(); }
};

TEST(RegisteredInstance, TheNewestHoldsItUntilItIsDestroyed) {
  vx::World world(1);
  world.registerScene("Empty", [](vx::World&) {});
  world.loadScene("Empty");
  world.step(1.0f / 30);
  EXPECT_EQ(Registered::instance, nullptr);

  vx::Object* first = world.create("first");
  auto* a = first->add<Registered>();
  EXPECT_EQ(Registered::instance, a);
  vx::Object* second = world.create("second");
  // Adding the component runs onCreate at once, so the newer one holds the instance without a step
  // in between.
  auto* b = second->add<Registered>();
  EXPECT_EQ(Registered::instance, b);

  // The older one going leaves the newer one registered.
  world.destroy(first);
  world.step(1.0f / 30);
  EXPECT_EQ(Registered::instance, b);
  world.destroy(second);
  world.step(1.0f / 30);
  EXPECT_EQ(Registered::instance, nullptr);
}

}  // namespace
