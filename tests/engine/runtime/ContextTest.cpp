/*
 * Checks the services a context starts with, how its analytics sink and ad network are replaced,
 * and how components reach the context through their world. A context works with no setup, keeping
 * its store in memory. Between beginNoTrace and endNoTrace, store changes are temporary and events
 * are withheld from the sink. A world made without a context throws when asked for one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"

namespace vx {
namespace {

TEST(Context, StartsWithAnInMemoryStoreRecordingAnalyticsAndADesktopDevice) {
  Context context;
  EXPECT_TRUE(context.store().path().empty());
  context.store().setString("tv_mode", "1");
  EXPECT_TRUE(context.store().save());
  EXPECT_TRUE(context.assets().root().empty());
  EXPECT_FALSE(context.device().television);
  context.analytics().logEvent("started");
  // The casts here look at the concrete type behind the interface, and give null if the default
  // were another kind.
  auto* recording = dynamic_cast<sdk::RecordingAnalytics*>(&context.analytics());
  ASSERT_NE(recording, nullptr);
  EXPECT_TRUE(recording->has("started"));
}

TEST(Context, TwoContextsShareNothing) {
  Context a, b;
  a.store().setInt("coins", 5);
  a.assets().setText("BuildDate", "today");
  EXPECT_FALSE(b.store().hasKey("coins"));
  EXPECT_FALSE(b.assets().text("BuildDate"));
}

TEST(Context, ANullAnalyticsSinkKeepsTheOneInPlace) {
  Context context;
  sdk::Analytics* before = &context.analytics();
  // A null sink is ignored, so analytics() still has something to refer to.
  context.setAnalytics(nullptr);
  EXPECT_EQ(&context.analytics(), before);
}

TEST(Context, StartsWithAnAdNetworkThatNeverHasAnAdAndTakesAnother) {
  Context context;
  auto* none = dynamic_cast<sdk::NoAds*>(&context.ads());
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(context.ads().isLoaded(context.ads().request(sdk::AdRequest{}, {})));
  auto other = std::make_unique<sdk::NoAds>();
  // The raw pointer is taken before ownership moves into the context, to compare with later. The
  // null that follows must not displace the network just given.
  sdk::AdNetwork* given = other.get();
  context.setAds(std::move(other));
  context.setAds(nullptr);
  EXPECT_EQ(&context.ads(), given);
}

TEST(Context, ANoTraceStretchKeepsNoStoreChangeAndTellsAnalyticsNothing) {
  Context context;
  context.store().setInt("coins", 5);
  auto* recording = dynamic_cast<sdk::RecordingAnalytics*>(&context.analytics());
  ASSERT_NE(recording, nullptr);
  context.beginNoTrace();
  EXPECT_TRUE(context.leavesNoTrace());
  // Inside the stretch the store can be written as usual; ending it brings back the 5 from before,
  // not the 55.
  context.store().setInt("coins", 55);
  context.analytics().logEvent("level_start");
  context.endNoTrace();
  EXPECT_FALSE(context.leavesNoTrace());
  EXPECT_EQ(context.store().getInt("coins"), 5);
  EXPECT_TRUE(recording->events.empty());
  // The same sink object is back in use afterwards, so pointers to it held from before the stretch
  // remain good.
  EXPECT_EQ(&context.analytics(), recording);
}

TEST(Context, ASinkSetDuringANoTraceStretchIsTheOneInUseAfterIt) {
  Context context;
  context.beginNoTrace();
  auto later = std::make_unique<sdk::RecordingAnalytics>();
  auto* laterSink = later.get();
  // The new sink is taken over at once but hears nothing until the stretch ends, so its event list
  // is still empty below.
  context.setAnalytics(std::move(later));
  context.analytics().logEvent("level_end");
  context.endNoTrace();
  EXPECT_EQ(&context.analytics(), laterSink);
  EXPECT_TRUE(laterSink->events.empty());
}

// The default of 0 differs from the 7 looked for, so a store without the key leaves the flag
// false.
struct AsksForTheStore : Behaviour {
  bool reached = false;
  void onCreate() override { reached = context().store().getInt("coins", 0) == 7; }
};

TEST(Context, ComponentsReachTheirWorldsContext) {
  Context context;
  context.store().setInt("coins", 7);
  // The context is declared before the world that refers to it, and so is destroyed after it.
  World world(context);
  EXPECT_TRUE(world.hasContext());
  EXPECT_EQ(&world.context(), &context);
  // onCreate has already run when add returns, so the flag can be read without stepping a frame.
  EXPECT_TRUE(world.create("o")->add<AsksForTheStore>()->reached);
}

TEST(Context, AWorldWithoutOneRefusesToMakeOneUp) {
  World world;
  EXPECT_FALSE(world.hasContext());
  EXPECT_THROW(world.context(), std::logic_error);
  // A hook that asks has the failure logged and goes no further; the world lives on.
  auto* b = world.create("o")->add<AsksForTheStore>();
  // add still returns the component although its onCreate threw; only the rest of that hook was
  // skipped.
  EXPECT_FALSE(b->reached);
  world.stepFrames(1);
}

}  // namespace
}  // namespace vx
