/*
 * Steps a World by hand and checks when behaviours get their hooks, when destruction and scene
 * switches take effect, and which objects lookups return. Recorder components append each hook to
 * one shared list, so a test can compare the order across objects. The recurring rule is that
 * creation acts at once, while removal and scene changes wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using vx::Behaviour;
using vx::Object;
using vx::World;

// Lives outside the recorders, so their last events remain readable after they are destroyed.
std::vector<std::string> g_events;

struct Recorder : Behaviour {
  std::string id;
  explicit Recorder(std::string name) : id(std::move(name)) {}
  void onCreate() override { g_events.push_back(id + ":create"); }
  void onEnable() override { g_events.push_back(id + ":enable"); }
  void onStart() override { g_events.push_back(id + ":start"); }
  void onUpdate() override { g_events.push_back(id + ":update"); }
  void onDisable() override { g_events.push_back(id + ":disable"); }
  void onDestroy() override { g_events.push_back(id + ":destroy"); }
};

// Makes another object during its first update.
struct Spawner : Behaviour {
  void onUpdate() override {
    // The count is 1 during the first step only, so later updates make no more children.
    if (world().time().frameCount == 1) world().create("child")->add<Recorder>("late");
  }
};

class Lifecycle : public ::testing::Test {
 protected:
  // The list outlives each test, so events of an earlier one would otherwise show up here.
  void SetUp() override { g_events.clear(); }
  World world;
};

TEST_F(Lifecycle, CreatedAtOnceStartedBeforeFirstUpdate) {
  world.create("a")->add<Recorder>("a");
  // Both hooks run inside add(), before any step; start and update need a frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:create", "a:enable"}));
  world.step(1.0f / 30);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update"}));
}

TEST_F(Lifecycle, ObjectMadeMidFrameStartsNextFrame) {
  world.create("spawner")->add<Spawner>();
  world.step(1.0f / 30);
  // The child was made while updates were running, yet gets neither start nor update until the
  // next step.
  EXPECT_EQ(g_events, (std::vector<std::string>{"late:create", "late:enable"}));
  world.step(1.0f / 30);
  EXPECT_EQ(g_events, (std::vector<std::string>{"late:create", "late:enable", "late:start", "late:update"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
  Object* o = world.create("a");
  o->add<Recorder>("a");
  vx::Ref<Object> ref(o);
  world.step(1.0f / 30);
  g_events.clear();
  world.destroy(o);
  // Destroying only marks the object: it can still be reached until the frame ends, and then the
  // Ref turns false.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(o->isDestroyed());
  world.step(1.0f / 30);  // no update for a destroyed object, then removal
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:disable", "a:destroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
  vx::Ref<Object> ref(world.create("a"));
  world.destroy(ref.get(), 0.5f);
  // 0.5 s is 15 frames. The checks sit at 14 and 16, so rounding in the summed frame times cannot
  // decide the result.
  world.stepFrames(14);
  EXPECT_TRUE(ref);
  world.stepFrames(2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingParentRemovesChildren) {
  Object* parent = world.create("p");
  vx::Ref<Object> child(world.create("c", parent));
  world.destroy(parent);
  // Only the parent was destroyed by name; the child goes with it at the end of this frame.
  world.step(1.0f / 30);
  EXPECT_FALSE(child);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenActivated) {
  Object* parent = world.create("p");
  parent->setActive(false);
  Object* child = world.create("c", parent);
  // The child's own flag is on, but an inactive parent holds back even its create hook.
  child->add<Recorder>("c");
  world.step(1.0f / 30);
  EXPECT_TRUE(g_events.empty());
  parent->setActive(true);
  // Activation delivers the whole chain, from create to update. Turning the parent off later
  // brings only disable, and without waiting for a step.
  world.step(1.0f / 30);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c:create", "c:enable", "c:start", "c:update"}));
  g_events.clear();
  parent->setActive(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c:disable"}));
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoUpdateAndStartsWhenEnabled) {
  auto* r = world.create("a")->add<Recorder>("a");
  // Create and enable have already run, but start has not. It is held back through the disabled
  // frame and comes after the second enable, while create is not repeated.
  r->setEnabled(false);
  world.step(1.0f / 30);
  r->setEnabled(true);
  world.step(1.0f / 30);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:create", "a:enable", "a:disable", "a:enable", "a:start",
                                                "a:update"}));
}

// A template's objects come to life together, so a created hook sees its siblings.
struct NeedsSibling : Behaviour {
  bool found = false;
  void onCreate() override { found = object().get<Recorder>() != nullptr; }
};

TEST_F(Lifecycle, TemplateObjectsComeAliveTogether) {
  world.registerTemplate("Prefabs/Pair", [](World& w) {
    Object* o = w.create("pair");
    // Added before the Recorder it looks for, so it can find it only if create hooks wait until
    // the builder has returned.
    o->add<NeedsSibling>();
    o->add<Recorder>("r");
    return o;
  });
  Object* o = world.instantiate("Prefabs/Pair", {1, 2, 0}, {0, 0, 90});
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->get<NeedsSibling>()->found);
  EXPECT_EQ(o->position(), (vx::Vec3{1, 2, 0}));
  // An unknown template name gives null rather than throwing.
  EXPECT_EQ(world.instantiate("Prefabs/Missing"), nullptr);
}

TEST_F(Lifecycle, SceneLoadKeepsPersistentObjects) {
  world.registerScene("A", [](World& w) { w.create("fromA"); });
  world.registerScene("B", [](World& w) { w.create("fromB"); });
  ASSERT_TRUE(world.loadSceneNow("A"));
  Object* keeper = world.create("keeper");
  // Without this the keeper would leave with scene A.
  world.keepAcrossScenes(keeper);
  world.loadScene("B");
  EXPECT_EQ(world.currentScene(), "A");  // switches at the end of the frame
  EXPECT_NE(world.findObject("fromA"), nullptr);
  world.step(1.0f / 30);
  EXPECT_EQ(world.currentScene(), "B");
  EXPECT_EQ(world.findObject("fromA"), nullptr);
  EXPECT_NE(world.findObject("fromB"), nullptr);
  EXPECT_NE(world.findObject("keeper"), nullptr);
  world.loadScene("Nowhere");  // logged, ignored
  world.step(1.0f / 30);
  EXPECT_EQ(world.currentScene(), "B");
}

struct Target : Behaviour {
  int hits = 0;
  void onCreate() override { onMessage("GetShooted", [this] { ++hits; }); }
};

TEST_F(Lifecycle, NamedMessageReachesEveryHandler) {
  Object* o = world.create("tank");
  auto* a = o->add<Target>();
  auto* b = o->add<Target>();
  o->add<Recorder>("plain");
  // The result counts the handlers reached: one for each Target and none for the Recorder, which
  // registered nothing. A message nobody handles gives 0.
  EXPECT_EQ(o->sendMessage("GetShooted"), 2);
  EXPECT_EQ(o->sendMessage("Explore"), 0);
  EXPECT_EQ(a->hits + b->hits, 2);
}

TEST_F(Lifecycle, FindsByNameTagAndType) {
  Object* a = world.create("a");
  a->setTag("Bot");
  Object* child = world.create("inner", a);
  child->add<Target>();
  EXPECT_EQ(world.findObject("inner"), child);
  EXPECT_EQ(world.findWithTag("Bot"), a);
  // The search goes down into children, since the parent has no Target of its own.
  EXPECT_EQ(a->getInChildren<Target>(), child->get<Target>());
  EXPECT_EQ(a->findChild("inner"), child);
  child->setActive(false);
  // Inactive objects are skipped unless the argument is true.
  EXPECT_EQ(world.findComponent<Target>(), nullptr);
  EXPECT_NE(world.findComponent<Target>(true), nullptr);
}

// Leaves a trace in the world when it goes.
struct LitterOnDestroy : Behaviour {
  // Runs while the old scene is being removed, so the new object appears in the middle of the
  // switch.
  void onDestroy() override { world().create("litter"); }
};

TEST_F(Lifecycle, WhatLeavingObjectsMakeLeavesWithTheScene) {
  world.registerScene("A", [](World& w) { w.create("fromA")->add<LitterOnDestroy>(); });
  world.registerScene("B", [](World& w) { w.create("fromB"); });
  ASSERT_TRUE(world.loadSceneNow("A"));
  world.loadScene("B");
  world.step(1.0f / 30);
  EXPECT_EQ(world.currentScene(), "B");
  // An object made during the removal belongs to the leaving scene and must not turn up in B.
  EXPECT_EQ(world.findObject("litter"), nullptr);
  EXPECT_NE(world.findObject("fromB"), nullptr);
}

// Switches scene at once from inside its own update.
struct ImpatientSwitcher : Behaviour {
  void onUpdate() override { world().loadSceneNow("B"); }
};

TEST_F(Lifecycle, AnImmediateSwitchAskedInsideAFrameWaitsForItsEnd) {
  world.registerScene("A", [](World& w) {
    w.create("switcher")->add<ImpatientSwitcher>();
    w.create("after")->add<Recorder>("after");
  });
  world.registerScene("B", [](World& w) { w.create("fromB"); });
  ASSERT_TRUE(world.loadSceneNow("A"));
  // Loading scene A already recorded create and enable for "after"; only this frame's events
  // matter.
  g_events.clear();
  world.step(1.0f / 30);  // the switcher's update runs before the recorder's
  EXPECT_EQ(world.currentScene(), "B");
  // The later recorder still got its update, so the switch did not remove objects while the frame
  // was walking over them.
  EXPECT_NE(g_events.end(), std::find(g_events.begin(), g_events.end(), "after:update"));
  EXPECT_NE(world.findObject("fromB"), nullptr);
}

TEST_F(Lifecycle, ChildrenGivenToADyingParentDieWithIt) {
  world.registerTemplate("Prefabs/Spark", [](World& w) { return w.create("spark"); });
  Object* parent = world.create("parent");
  Object* moved = world.create("moved");
  // Only marked so far, so the parent can still be handed children until the step below.
  world.destroy(parent);
  Object* made = world.create("made", parent);
  moved->setParent(parent, true);
  // The caller gets null rather than an object that is about to go.
  EXPECT_EQ(world.instantiateUnder("Prefabs/Spark", parent), nullptr);
  for (Object* o : {made, moved}) EXPECT_TRUE(o->isDestroyed()) << o->name();
  world.step(1.0f / 30);
  for (const char* name : {"parent", "made", "moved", "spark"}) EXPECT_EQ(world.findObject(name), nullptr) << name;
}

TEST_F(Lifecycle, AFailedTemplateLeavesNothingBehind) {
  // Fails halfway, after one object with a component exists. The other template finishes but
  // returns null, leaving its object unclaimed.
  world.registerTemplate("Prefabs/Broken", [](World& w) -> Object* {
    w.create("part")->add<Recorder>("part");
    throw std::runtime_error("no picture");
  });
  world.registerTemplate("Prefabs/Empty", [](World& w) -> Object* {
    w.create("orphan");
    return nullptr;
  });
  // The exception stays inside instantiate, and the caller sees only null.
  EXPECT_EQ(world.instantiate("Prefabs/Broken"), nullptr);
  EXPECT_EQ(world.instantiate("Prefabs/Empty"), nullptr);
  world.step(1.0f / 30);
  EXPECT_EQ(world.findObject("part"), nullptr);
  EXPECT_EQ(world.findObject("orphan"), nullptr);
  EXPECT_TRUE(g_events.empty()) << "a half-built object never came to life";
}

}  // namespace

namespace {

// A lookup for Base must also return Derived components, but not Other ones.
struct Base : Behaviour {};
struct Derived : Base {};
struct Other : Behaviour {};

// Components by type come in the order a walk over every object gave: objects in creation
// order, then their components in order, whatever order the types and components came in.
TEST_F(Lifecycle, ComponentsByTypeComeInObjectOrderAcrossSubtypes) {
  Object* first = world.create("first");
  Object* second = world.create("second");
  Object* third = world.create("third");
  auto* d3 = third->add<Derived>();
  auto* b2 = second->add<Base>();
  second->add<Other>();
  auto* d2 = second->add<Derived>();
  auto* b1 = first->add<Base>();  // added last, to the oldest object
  const std::vector<Base*> all = world.findComponents<Base>();
  // b1 leads because its object is the oldest, though it was added last. b2 precedes d2 because it
  // was added to "second" earlier.
  EXPECT_EQ(all, (std::vector<Base*>{b1, b2, d2, d3}));
  EXPECT_EQ(world.findComponent<Base>(), b1);
  EXPECT_EQ(world.findComponent<Derived>(), d2);
  std::vector<Base*> walked;
  world.eachComponent<Base>([&](Base* b) { walked.push_back(b); });
  EXPECT_EQ(walked, all);

  first->setActive(false);
  world.destroy(second);
  EXPECT_EQ(world.findComponents<Base>(), (std::vector<Base*>{d3}));  // destroyed is out at once
  // Passing true brings back the inactive b1, while components of destroyed objects stay out.
  EXPECT_EQ(world.findComponent<Base>(true), b1);
  // A step of zero length is still a frame, so "second" is removed here.
  world.step(0);
  EXPECT_EQ(world.findComponents<Base>(true), (std::vector<Base*>{b1, d3}));
  // The only Other component was on "second", so nothing is left to find.
  EXPECT_EQ(world.findComponent<Other>(true), nullptr);
}

// The active flag is kept, not walked: it must follow every change above an object.
TEST_F(Lifecycle, ActiveInHierarchyFollowsParentsAndReparenting) {
  Object* root = world.create("root");
  Object* mid = world.create("mid", root);
  Object* leaf = world.create("leaf", mid);
  Object* elsewhere = world.create("elsewhere");
  // The steps share one hierarchy and each starts where the last ended, so their order matters.
  // For example, the leaf is switched off while the root is off, and so stays inactive when the
  // root returns.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool mid, leaf;
  };
  const std::vector<Step> steps = {
      {"root off", [&] { root->setActive(false); }, false, false},
      {"leaf off under an inactive root", [&] { leaf->setActive(false); }, false, false},
      {"root on, leaf still off", [&] { root->setActive(true); }, true, false},
      {"leaf on", [&] { leaf->setActive(true); }, true, true},
      {"elsewhere off", [&] { elsewhere->setActive(false); }, true, true},
      {"mid under inactive elsewhere", [&] { mid->setParent(elsewhere); }, false, false},
      {"mid back to the root", [&] { mid->setParent(root); }, true, true},
  };
  for (const Step& s : steps) {
    s.change();
    // These flags combine an object's own setting with those of all its ancestors: moving mid
    // under the inactive object turns both off, though neither's own setting changed.
    EXPECT_EQ(mid->activeInHierarchy(), s.mid) << s.what;
    EXPECT_EQ(leaf->activeInHierarchy(), s.leaf) << s.what;
  }
}

}  // namespace
