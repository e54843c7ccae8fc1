/*
 * Steps a World by whole frames and checks what its clock drives: per-frame and fixed updates,
 * delayed and repeating calls, and coroutines. Small behaviours set up their timers or routines in
 * onStart, which runs in the first stepped frame, and count what happens in public fields that the
 * tests read between steps. The expected numbers rest on 30 frames making one second, with two
 * physics steps in each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/World.h"
#include "tests/engine/store/TestSupport.h"

namespace {

using vx::Behaviour;
using vx::World;

// Both timers start together in the first frame. Ticks then fall at 0, 0.5 and 1 s after it, and
// the one-shot at 1 s.
struct Ticker : Behaviour {
  int ticks = 0, once = 0, updates = 0, fixed = 0;
  void onStart() override {
    invokeRepeating([this] { ++ticks; }, 0.0f, 0.5f);
    invoke([this] { ++once; }, 1.0f);
  }
  void onUpdate() override { ++updates; }
  void onFixedUpdate() override { ++fixed; }
};

// The coroutine keeps a copy of the pointer, not of the int. The behaviour that owns the int must
// therefore outlive the routine, or the routine must be dropped with it.
vx::Routine waitThenMark(int* mark) {
  co_await vx::waitSeconds(1.0f);
  *mark = 1;
  co_await vx::waitSeconds(1.0f);
  *mark = 2;
}

struct Waiter : Behaviour {
  int mark = 0;
  void onStart() override { startRoutine(waitThenMark(&mark)); }
};

TEST(Time, FramesAreExactAndPhysicsStepsTwice) {
  World w;
  auto* t = w.create("t")->add<Ticker>();
  w.stepFrames(30);
  EXPECT_EQ(w.time().frameCount, 30);
  EXPECT_NEAR(w.time().time, 1.0, 1e-5);
  EXPECT_EQ(t->updates, 30);
  EXPECT_EQ(t->fixed, 60);
}

TEST(Time, RepeatingCallsFreezeAtTimeScaleZeroAndResume) {
  World w;
  auto* t = w.create("t")->add<Ticker>();
  w.stepFrames(1);  // start: first tick at once
  EXPECT_EQ(t->ticks, 1);
  // The first tick came in frame 1, the next are due 15 and 30 frames later, in frames 16 and 31.
  w.stepFrames(30);  // 1 s more: two more ticks and the one-shot
  EXPECT_EQ(t->ticks, 3);
  EXPECT_EQ(t->once, 1);
  w.setTimeScale(0);
  const int fixedBefore = t->fixed;
  w.stepFrames(90);
  EXPECT_EQ(t->ticks, 3);
  EXPECT_EQ(t->fixed, fixedBefore);  // physics frozen
  EXPECT_EQ(t->updates, 121);        // per-frame updates go on
  EXPECT_EQ(w.time().deltaTime, 0.0f);
  w.setTimeScale(1);
  // 15 frames are 0.5 s, one interval. The 90 frozen frames count for nothing, else several ticks
  // would be due here.
  w.stepFrames(15);
  EXPECT_EQ(t->ticks, 4);
}

TEST(Time, CancelStopsEveryCall) {
  World w;
  auto* t = w.create("t")->add<Ticker>();
  w.stepFrames(1);
  t->cancelInvokes();
  EXPECT_FALSE(t->isInvoking());
  w.stepFrames(60);
  EXPECT_EQ(t->ticks, 1);
  EXPECT_EQ(t->once, 0);
}

TEST(Time, RoutinesWaitGameTimeAndFreeze) {
  World w;
  auto* r = w.create("r")->add<Waiter>();
  // One frame short of a second, so the first wait cannot be over yet.
  w.stepFrames(29);
  EXPECT_EQ(r->mark, 0);
  w.stepFrames(2);
  EXPECT_EQ(r->mark, 1);
  w.setTimeScale(0);
  w.stepFrames(100);
  EXPECT_EQ(r->mark, 1);
  w.setTimeScale(1);
  // The second wait had begun before the freeze and needs a full second of running time; the 100
  // frozen frames must not shorten it.
  w.stepFrames(31);
  EXPECT_EQ(r->mark, 2);
}

TEST(Time, RoutineDiesWithItsObject) {
  World w;
  vx::Object* o = w.create("r");
  auto* r = o->add<Waiter>();
  w.stepFrames(1);
  (void)r;
  // The routine is suspended in its first wait here and holds a pointer into the behaviour that
  // goes away.
  w.destroy(o);
  w.stepFrames(90);  // resuming would write to a freed behaviour; ASan catches that
  SUCCEED();
}

TEST(Time, TimersOfDestroyedObjectNeverRun) {
  World w;
  vx::Object* o = w.create("t");
  o->add<Ticker>();
  w.stepFrames(1);
  w.destroy(o);
  w.stepFrames(60);
  EXPECT_EQ(w.objects().size(), 0u);
}

TEST(Time, SeededRandomRepeats) {
  vx::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const int v = a.range(1, 8);
    EXPECT_EQ(v, b.range(1, 8));
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 8);
  }
  // A range of a single value is allowed and gives that value.
  EXPECT_EQ(a.range(5, 5), 5);
  const float f = a.range(-1.0f, 1.0f);
  EXPECT_GE(f, -1.0f);
  EXPECT_LE(f, 1.0f);
}

TEST(Time, TimeScalesThatAreNotNumbersNeitherHangNorPoisonTheClock) {
  World w;
  auto* t = w.create("t")->add<Ticker>();
  w.stepFrames(1);
  // Both must read back as 0, which also shows that NaN was not stored: NaN equals nothing.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
    w.setTimeScale(bad);
    EXPECT_EQ(w.time().timeScale, 0.0f);
  }
  w.setTimeScale(std::numeric_limits<float>::infinity());
  w.stepFrames(1);  // returns: a frame steps physics a bounded number of times
  EXPECT_TRUE(std::isfinite(w.time().time));
  w.setTimeScale(1);
  // The frame at infinite scale moved the clock by an amount this test does not fix, so the next
  // second is measured as a difference.
  const double before = w.time().time;
  const int ticks = t->ticks;
  w.stepFrames(30);
  EXPECT_NEAR(w.time().time - before, 1.0, 1e-5);
  EXPECT_GT(t->ticks, ticks);
}

// The co_return is never reached, but it makes this a coroutine. The exception thus goes to the
// routine's promise and not straight out of the call in onStart.
vx::Routine throwAtOnce() {
  throw std::runtime_error("broken at the start");
  co_return;
}

struct EagerFailure : Behaviour {
  void onStart() override { startRoutine(throwAtOnce()); }
};

TEST(Time, ARoutineThatFailsBeforeItsFirstWaitIsReported) {
  vx::test::LogCapture log;
  World w;
  w.create("e")->add<EagerFailure>();
  w.stepFrames(1);
  EXPECT_TRUE(log.saw("broken at the start"));
}

}  // namespace

namespace {

// A call that sets up more calls: they wait their turn (never in the pass that made them), are
// seen by isInvoking at once and can be cancelled before they ever run.
struct Chain : Behaviour {
  int first = 0, second = 0, third = 0;
  // Taken inside the running call, just after it has queued two more.
  bool invokingInside = false;
  void onStart() override {
    invoke(
        [this] {
          ++first;
          invoke([this] { ++second; }, 0);
          // Half a second is 15 frames, so this call is still waiting when the test cancels after
          // two.
          invoke([this] { ++third; }, 0.5f);
          invokingInside = isInvoking();
        },
        0);
  }
};

TEST(Time, CallsMadeByACallWaitForTheirTurn) {
  World w;
  auto* c = w.create("c")->add<Chain>();
  w.stepFrames(1);
  EXPECT_EQ(c->first, 1);
  EXPECT_EQ(c->second, 0);  // made during the pass: the next one
  EXPECT_TRUE(c->invokingInside);
  w.stepFrames(1);
  EXPECT_EQ(c->second, 1);
  EXPECT_TRUE(c->isInvoking());
  c->cancelInvokes();
  // A full second, well past the moment the cancelled call was due.
  w.stepFrames(30);
  EXPECT_EQ(c->third, 0);
}

}  // namespace
