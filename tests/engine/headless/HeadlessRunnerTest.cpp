#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/core/World.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace {

// Counts the frames in which Left went down, as a behaviour sees them.
struct LeftCounter : vx::Behaviour {
  std::vector<int64_t> frames;
  void onUpdate() override {
    if (world().service<vx::Input>().pressed(vx::Key::Left)) frames.push_back(world().time().frameCount);
  }
};

TEST(HeadlessRunner, ReplaysScriptAtTheNamedFrames) {
  vx::World world;
  auto* counter = world.create("c")->add<LeftCounter>();
  vx::HeadlessRunner runner(world);
  auto script = vx::InputScript::parse("3 key down Left\n4 key up Left\n10 key down Left\n");
  ASSERT_TRUE(script.ok());
  runner.setScript(std::move(script));
  const auto stats = runner.run(12);
  EXPECT_EQ(stats.frames, 12);
  EXPECT_EQ(counter->frames, (std::vector<int64_t>{3, 10}));
  EXPECT_NEAR(world.time().time, 12.0 / 30.0, 1e-5);
}

TEST(HeadlessRunner, StopsWhenAskedOrWhenTheWorldQuits) {
  vx::World world;
  vx::HeadlessRunner runner(world);
  EXPECT_EQ(runner.run(100, [&] { return world.time().frameCount == 7; }).frames, 7);
  world.requestQuit();
  EXPECT_EQ(runner.run(100).frames, 0);
}

// A long run keeps its frame statistics in constant memory: what the heap holds a few thousand
// frames in does not depend on how many frames were asked for.
TEST(HeadlessRunner, MemoryDoesNotGrowWithTheFramesOfTheRun) {
  vx::World world;
  vx::HeadlessRunner runner(world);
  runner.run(10);  // the world's own first allocations
  for (const int64_t asked : {int64_t{10'000}, int64_t{100'000'000}}) {
    SCOPED_TRACE(asked);
    const size_t before = mallinfo2().uordblks;
    size_t during = 0;
    runner.run(asked, [&] {
      if (world.time().frameCount % 5000 != 0) return false;
      during = mallinfo2().uordblks;
      return true;
    });
    EXPECT_LT(during, before + 64 * 1024) << "the heap grew by " << during - before << " bytes";
  }
}

TEST(HeadlessRunner, ScriptedTouchesReachTheUi) {
  vx::World world;
  vx::Object* canvas = world.create("Canvas");
  canvas->add<vx::Canvas>();
  vx::Object* box = world.create("fire", canvas);
  // 200 x 80 pixels, 100 from the left and 100 from the top of the 1280 x 720 screen.
  box->add<vx::RectLayout>(vx::Vec2{200, 80}, vx::Vec2{100, 100}, vx::Vec2{0, 0}, vx::Vec2{0, 0});
  int clicks = 0;
  box->add<vx::Button>([&clicks] { ++clicks; });
  vx::HeadlessRunner runner(world);
  // Touch positions count from the bottom-left: y 580 is 140 pixels from the top.
  auto script = vx::InputScript::parse("2 touch 1 down 150 580\n3 touch 1 up\n");
  ASSERT_TRUE(script.ok());
  runner.setScript(std::move(script));
  runner.run(4);
  EXPECT_EQ(clicks, 1);
}

TEST(HeadlessRunner, MedianOfSamples) {
  EXPECT_EQ(vx::median({}), 0);
  EXPECT_EQ(vx::median({5, 1, 3}), 3);
  EXPECT_EQ(vx::median({4, 1, 3, 2}), 2.5);
}

}  // namespace
