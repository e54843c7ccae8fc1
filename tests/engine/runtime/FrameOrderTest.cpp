// Every hook of a run's frames, recorded in the order they came: the backend around the
// world's step, the services in their phases and the behaviours' hooks in between.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Runtime.h"

namespace vx {
namespace {

using Log = std::vector<std::string>;

// A service of one phase that notes each of its hooks.
struct PhaseProbe : Service {
  PhaseProbe(Log& into, ServicePhase phase, std::string called) : log(into), phase_(phase), name(std::move(called)) {}
  ServicePhase phase() const override { return phase_; }
  void beginFrame(World&) override { log.push_back(name + " begin"); }
  void fixedStep(World&, float) override { log.push_back(name + " step"); }
  void lateFrame(World&) override { log.push_back(name + " late"); }
  void beforeSceneLoad(World&) override { log.push_back(name + " before scene load"); }
  void shutdown(World&) override { log.push_back(name + " shutdown"); }
  Log& log;
  ServicePhase phase_;
  std::string name;
};

struct BackendProbe : Backend {
  explicit BackendProbe(Log& into) : log(into) {}
  void startRun(World&) override { log.push_back("start run"); }
  bool pollEvents(World&) override { return log.push_back("poll events"), true; }
  int framesDue(World&) override { return log.push_back("frames due"), 1; }
  void beforeFrame(World&) override { log.push_back("before frame"); }
  void lastFrameStepped(World&) override { log.push_back("last frame stepped"); }
  void present(World&) override { log.push_back("present"); }
  Log& log;
};

Routine noteNextFrame(Log& log) {
  co_await nextFrame();
  log.push_back("routine");
}

// Starts a timer and a routine, and in the second frame destroys a child and asks for a scene.
struct BehaviourProbe : Behaviour {
  explicit BehaviourProbe(Log& into) : log(into) {}
  void onStart() override {
    log.push_back("onStart");
    invoke([this] { log.push_back("timer"); }, 0);
    startRoutine(noteNextFrame(log));
  }
  void onFixedUpdate() override { log.push_back("onFixedUpdate"); }
  void onUpdate() override {
    log.push_back("onUpdate");
    if (world().time().frameCount != 2) return;
    world().destroy(object().children().front());
    world().loadScene("next");
  }
  void onDestroy() override { log.push_back("onDestroy " + object().name()); }
  Log& log;
};

struct DestroyProbe : Behaviour {
  explicit DestroyProbe(Log& into) : log(into) {}
  void onDestroy() override { log.push_back("onDestroy " + object().name()); }
  Log& log;
};

TEST(FrameOrder, EveryHookOfTwoFramesInItsPlace) {
  Log log;
  {
    Runtime runtime;
    World& world = runtime.world();
    // Joined in the reverse of their phases: the frame calls them in phase order all the same,
    // and two of one phase in the order they joined.
    for (auto [phase, name] : {std::pair{ServicePhase::Store, "store"}, {ServicePhase::Late, "late"},
                               {ServicePhase::Audio, "audio"}, {ServicePhase::Animation, "animation"},
                               {ServicePhase::Ui, "ui"}, {ServicePhase::Ads, "ads"}, {ServicePhase::Physics, "physics"},
                               {ServicePhase::Link, "link"}, {ServicePhase::Input, "input"},
                               {ServicePhase::Input, "input 2"}})
      world.addService(std::make_unique<PhaseProbe>(log, phase, name));
    world.registerScene("first", [&log](World& w) {
      Object* probe = w.create("probe");
      probe->add<BehaviourProbe>(log);
      w.create("child", probe)->add<DestroyProbe>(log);
    });
    world.registerScene("next", [&log](World&) { log.push_back("next scene built"); });
    ASSERT_TRUE(world.loadSceneNow("first"));
    log.clear();

    BackendProbe backend(log);
    EXPECT_EQ(runtime.run(backend, 2).frames, 2);
  }
  // Every service at each hook point, in phase order and, within a phase, as they joined.
  const auto services = [](const std::string& hook) {
    Log at;
    for (const char* name : {"input", "input 2", "link", "physics", "ads", "ui", "animation", "audio", "late", "store"})
      at.push_back(std::string(name) + " " + hook);
    return at;
  };
  Log expected;
  const auto then = [&expected](const Log& more) { expected.insert(expected.end(), more.begin(), more.end()); };
  const auto physicsStep = [&] {
    then({"onFixedUpdate"});
    then(services("step"));
  };
  then({"start run"});
  for (int frame = 1; frame <= 2; ++frame) {
    then({"poll events", "frames due", "before frame"});
    then(services("begin"));
    if (frame == 1) then({"onStart"});
    physicsStep();  // two fixed steps in a frame of 1/30 s
    physicsStep();
    then({"onUpdate", frame == 1 ? "timer" : "routine"});
    then(services("late"));
    if (frame == 2) {
      // Deferred destruction, then the scene switch: the store saves before the old scene goes.
      then({"onDestroy child"});
      then(services("before scene load"));
      then({"onDestroy probe", "next scene built"});
      then({"last frame stepped"});
    }
    then({"present"});
  }
  then(services("shutdown"));  // the runtime's end, the store last
  EXPECT_EQ(log, expected);
}

TEST(FrameOrder, ABackendWithNoFrameDueYetIsPolledAgainAndNothingIsPresented) {
  struct Slow : Backend {
    int polls = 0, presents = 0;
    bool pollEvents(World&) override { return ++polls, true; }
    int framesDue(World&) override { return polls % 3 == 0 ? 2 : 0; }
    void present(World&) override { ++presents; }
  } backend;
  Runtime runtime;
  EXPECT_EQ(runtime.run(backend, 4).frames, 4);
  EXPECT_EQ(backend.polls, 6);
  EXPECT_EQ(backend.presents, 2);
}

// The backend hears which frame is the last before it is presented, whatever ends the run; a
// closed window ends it with no frame left to show.
TEST(FrameOrder, TheLastFrameIsAnnouncedBeforeItIsPresented) {
  struct Ending : Backend {
    int polls = 0, closeAtPoll = 1000;
    Log log;
    bool pollEvents(World&) override { return ++polls < closeAtPoll; }
    void lastFrameStepped(World& world) override { log.push_back("last " + std::to_string(world.time().frameCount)); }
    void present(World& world) override { log.push_back("present " + std::to_string(world.time().frameCount)); }
  };
  struct QuitInThirdFrame : Behaviour {
    void onUpdate() override {
      if (world().time().frameCount == 3) world().requestQuit();
    }
  };
  const Log lastOfThree{"present 1", "present 2", "last 3", "present 3"};
  enum class End { Frames, Quit, Stop, Close };
  for (End end : {End::Frames, End::Quit, End::Stop, End::Close}) {
    SCOPED_TRACE(static_cast<int>(end));
    Runtime runtime;
    World& world = runtime.world();
    Ending backend;
    if (end == End::Quit) world.create("quitter")->add<QuitInThirdFrame>();
    if (end == End::Close) backend.closeAtPoll = 4;
    const auto stop = [&] { return end == End::Stop && world.time().frameCount == 3; };
    EXPECT_EQ(runtime.run(backend, end == End::Frames ? 3 : -1, stop).frames, 3);
    const Log closed{"present 1", "present 2", "present 3"};
    EXPECT_EQ(backend.log, end == End::Close ? closed : lastOfThree);
  }
}

// A scene is built at the end of the frame that asked for it and its behaviours start with the
// next: that frame follows at once, so the scene is first shown started, and the clock's next
// due frame is not stepped twice. A scene that loads another at once is followed too (a few
// times at most); the run's last frame is shown whatever it holds.
TEST(FrameOrder, ASceneIsFirstPresentedOnceItsBehavioursStarted) {
  struct Noting : Backend {
    Log log;
    void present(World& world) override {
      const bool started = world.findObject("started") != nullptr;
      log.push_back(std::to_string(world.time().frameCount) + (started ? " started" : " not started"));
    }
  };
  // Makes an object named "started" when it starts; with `next`, loads that scene then.
  struct Starter : Behaviour {
    explicit Starter(std::string then) : next(std::move(then)) {}
    void onStart() override {
      world().create("started");
      if (!next.empty()) world().loadScene(next);
    }
    std::string next;
  };
  const struct {
    const char* first;
    int64_t frames;
    Log presents;
  } cases[] = {
      {"level", 4, {"2 started", "3 started", "4 started"}},
      {"chooser", 4, {"3 started", "4 started"}},  // frame 2 starts the chooser, 3 the level
      // One that loads itself as it starts is never shown started: followed three frames at
      // most, then shown, and the clock catches up before the next.
      {"itself", 6, {"4 not started", "6 not started"}},
      {"level", 1, {"1 not started"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.frames));
    Runtime runtime;
    World& world = runtime.world();
    world.registerScene("level", [](World& w) { w.create("level")->add<Starter>(""); });
    world.registerScene("chooser", [](World& w) { w.create("chooser")->add<Starter>("level"); });
    world.registerScene("itself", [](World& w) { w.create("again")->add<Starter>("itself"); });
    world.loadScene(c.first);
    Noting backend;
    EXPECT_EQ(runtime.run(backend, c.frames).frames, c.frames);
    EXPECT_EQ(backend.log, c.presents);
  }
}

TEST(FrameOrder, AClosedWindowEndsTheRunBeforeAnotherFrame) {
  struct Closing : Backend {
    int polls = 0;
    bool pollEvents(World&) override { return ++polls < 3; }
  } backend;
  Runtime runtime;
  EXPECT_EQ(runtime.run(backend, -1).frames, 2);
}

}  // namespace
}  // namespace vx
