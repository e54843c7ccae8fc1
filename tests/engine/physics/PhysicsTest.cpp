/*
 * Runs physics inside a real World and checks what game code can observe: positions, collider
 * bounds, query results and the events its objects receive. Fixture helpers build walls, triggers
 * and tanks, tests move them by position, velocity or teleport, and world.step turns that into
 * swept moves and callbacks. Recorders made by the helpers append to one shared list, so a test
 * can compare event order across objects as well as counts. Events appear during a step, not when
 * an object is made or moved, so tests step before reading the list and clear it between phases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/store/TestSupport.h"

namespace {

using vx::Body;
using vx::BodyDef;
using vx::BodyKind;
using vx::BoxCollider;
using vx::BoxColliderDef;
using vx::Collider;
using vx::Object;
using vx::Physics;
using vx::Vec2;
using vx::Vec3;
using vx::World;

// Sizes are full widths and a position is the box's centre, so half of each (0.12 and 0.24) gives
// the faces. A tank is exactly two tiles wide, which is what makes a two-cell gap an exact fit.
constexpr float kTile = 0.24f;
constexpr float kTank = 0.48f;
constexpr float kFrame = 1.0f / 30;

// Writes "<object> <event> <other>" for every physics event its object gets.
struct Recorder : vx::Behaviour {
  // Borrowed from the creator, which must keep the vector alive while events can still arrive.
  std::vector<std::string>* log;
  // Optional hook, empty unless a test sets it. It runs after the line is logged, so an event
  // stays in the list even when the hook destroys either object.
  std::function<void(Recorder&, Collider&)> onEnter;
  explicit Recorder(std::vector<std::string>* into) : log(into) {}
  void onTriggerEnter(Collider& other) override {
    log->push_back(object().name() + " enter " + other.object().name());
    if (onEnter) onEnter(*this, other);
  }
  void onTriggerExit(Collider& other) override { log->push_back(object().name() + " exit " + other.object().name()); }
  void onContact(Collider& other) override { log->push_back(object().name() + " contact " + other.object().name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  // Initialised from world, so it has to stay declared after it.
  Physics& physics = world.service<Physics>();
  std::vector<std::string> events;

  // Has no Body, so its collider is static, and no Recorder, so a test that wants the wall's side
  // of an event must add one. A default wall at x = 1.0 spans 0.88 to 1.12.
  Object* wall(const std::string& name, Vec2 at, Vec2 size = {kTile, kTile}, int layer = 0) {
    Object* o = world.create(name);
    o->setPosition(at);
    o->setLayer(layer);
    o->add<BoxCollider>(BoxColliderDef{.size = size});
    return o;
  }
  // Static like a wall, but it reports enter and exit and blocks nothing. Its Recorder writes to
  // the same list as the tanks' recorders.
  Object* trigger(const std::string& name, Vec2 at, Vec2 size = {kTile, kTile}, int layer = 0) {
    Object* o = world.create(name);
    o->setPosition(at);
    o->setLayer(layer);
    o->add<BoxCollider>(BoxColliderDef{.size = size, .trigger = true});
    o->add<Recorder>(&events);
    return o;
  }
  // The default Dynamic kind is stopped by solid colliders; Kinematic bodies pass through them and
  // still get events.
  Object* tank(const std::string& name, Vec2 at, int layer = 0, BodyKind kind = BodyKind::Dynamic) {
    Object* o = world.create(name);
    o->setPosition(at);
    o->setLayer(layer);
    o->add<Body>(BodyDef{.kind = kind});
    o->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTank, kTank}});
    o->add<Recorder>(&events);
    return o;
  }
  // Dereferences the lookup directly, so the object must carry a collider itself; one on a child
  // is not enough.
  static Collider& colliderOf(Object* o) { return *o->get<Collider>(); }
  // Overlap beyond float noise (flush neighbours touch, they do not overlap).
  static bool overlapping(Object* a, Object* b) {
    return vx::overlaps(colliderOf(a).bounds(), colliderOf(b).bounds(), 1e-5f);
  }
  // Moves the object by `delta` at the start of each frame, as a tank's per-frame update does.
  void drive(Object* o, Vec2 delta, int frames, const std::function<void()>& check = {}) {
    // Every move starts from where the last step left the object. A blocked tank is therefore
    // pushed by one delta again each frame, and the refused distance does not pile up.
    for (int i = 0; i < frames; ++i) {
      o->setPosition(o->position() + Vec3(delta));
      world.step(kFrame);
      if (check) check();
    }
  }
  bool saw(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }
};

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothSides) {
  trigger("pickup", {1.0f, 0});
  Object* t = tank("tank", {0, 0});
  world.step(kFrame);
  EXPECT_TRUE(events.empty());
  // Thirty moves of 0.05 reach x = 1.5. The pickup spans 0.88 to 1.12, so the tank's right face
  // enters it after x = 0.64 and its left face is clear after x = 1.36.
  drive(t, {0.05f, 0}, 30);  // through the pickup and out the other side
  EXPECT_EQ(count("pickup enter tank"), 1);
  EXPECT_EQ(count("tank enter pickup"), 1);
  EXPECT_EQ(count("pickup exit tank"), 1);
  EXPECT_EQ(count("tank exit pickup"), 1);
  const auto enter = std::find(events.begin(), events.end(), "pickup enter tank");
  const auto exit = std::find(events.begin(), events.end(), "pickup exit tank");
  // Compares places in the list; the counts above have already shown that both lines are present.
  EXPECT_LT(enter, exit);
}

TEST_F(PhysicsTest, CreatedOverlappingATriggerCountsAsEntering) {
  Object* t = tank("tank", {0, 0});
  world.step(kFrame);
  trigger("pickup", {0.1f, 0});  // appears on top of the tank
  // Creating the trigger on top of the tank sends nothing by itself; the overlap is found by the
  // next step.
  EXPECT_TRUE(events.empty());
  world.step(kFrame);
  EXPECT_TRUE(saw("pickup enter tank"));
  EXPECT_TRUE(saw("tank enter pickup"));

  events.clear();
  // The exit of the old tank and the entry of the new one fall in the same step, so one step must
  // report both.
  t->get<Body>()->teleport({3.0f, 0, 0});
  tank("late", {0.1f, 0.05f});  // and a tank made on top of it
  world.step(kFrame);
  EXPECT_TRUE(saw("pickup enter late"));
  EXPECT_TRUE(saw("pickup exit tank"));
}

TEST_F(PhysicsTest, FlushBesideATriggerIsNotInside) {
  trigger("pickup", {0.24f + 0.12f, 0});  // its left face touches the tank's right face
  tank("tank", {0, 0});
  world.stepFrames(3);
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsTest, TriggerEnteringATriggerCounts) {
  trigger("forest", {0, 0}, {kTile, kTile}, 1);
  Object* shell = trigger("shell", {0.1f, 0}, {0.06f, 0.06f}, 2);
  // Static colliders never meet one another, so without a body on one side these two triggers
  // would produce no event. The body is added after the collider and still takes it over.
  shell->add<Body>(BodyDef{.kind = BodyKind::Kinematic});
  world.step(kFrame);
  EXPECT_TRUE(saw("forest enter shell"));
  EXPECT_TRUE(saw("shell enter forest"));
}

TEST_F(PhysicsTest, EventsComeInCreationOrderOfTheColliders) {
  trigger("a", {0, 0});
  trigger("b", {0, 0});
  trigger("c", {0, 0});  // static colliders never meet one another
  tank("t1", {0, 0});
  // At 0.1 the second tank still overlaps the three triggers and the first tank. That gives six
  // trigger pairs and one tank pair, two lines each, so 14 lines in all.
  tank("t2", {0.1f, 0});
  world.step(kFrame);
  // By the pair's earlier collider, then its later one; the earlier side hears first.
  const std::vector<std::string> expected = {
      "a enter t1",  "t1 enter a",  "a enter t2",  "t2 enter a",   "b enter t1",   "t1 enter b",
      "b enter t2",  "t2 enter b",  "c enter t1",  "t1 enter c",   "c enter t2",   "t2 enter c",
      "t1 contact t2", "t2 contact t1"};
  // Compares the whole list, so an extra, missing or reordered event fails as well.
  EXPECT_EQ(events, expected);
}

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, LayerFileNamesLayersAndTheirMatrix) {
  std::ifstream in(std::string(VX_TEST_SOURCE_DIR) + "/physics_layers.json");
  ASSERT_TRUE(in);
  ASSERT_TRUE(physics.loadLayers(nlohmann::json::parse(in)));
  EXPECT_EQ(physics.layer("Tank"), 1);
  EXPECT_EQ(physics.layer("Item"), 6);
  EXPECT_EQ(physics.layerName(4), "Forest");
  EXPECT_EQ(physics.layer("Nope"), -1);
  EXPECT_FALSE(physics.layersMeet(physics.layer("Shell"), physics.layer("Forest")));
  // The same pair asked the other way round: the matrix is symmetric, and the next line shows that
  // a layer can also ignore itself.
  EXPECT_FALSE(physics.layersMeet(physics.layer("Forest"), physics.layer("Shell")));
  EXPECT_FALSE(physics.layersMeet(physics.layer("Forest"), physics.layer("Forest")));
  EXPECT_TRUE(physics.layersMeet(physics.layer("Tank"), physics.layer("Wall")));
  EXPECT_TRUE(physics.layersMeet(physics.layer("Tank"), physics.layer("Tank")));
  // A mask has one bit per layer number: Tank is 1 and Wall is 2, so bits 1 and 2 give binary 110.
  EXPECT_EQ(physics.layerMask({"Tank", "Wall"}), 0b110u);
}

TEST_F(PhysicsTest, MalformedLayerFileChangesNothing) {
  // Layers meet by default, so this one ignored pair is a marker: if a rejected file had reset the
  // matrix, it would be gone.
  physics.setLayersMeet(1, 2, false);
  EXPECT_FALSE(physics.loadLayers(nlohmann::json::parse(R"({"layers": "Tank"})")));
  EXPECT_FALSE(physics.loadLayers(nlohmann::json::parse(R"({"ignore": [["Tank"]]})")));
  EXPECT_FALSE(physics.layersMeet(1, 2));
  // Unknown names in an ignore pair are skipped, the rest is read.
  EXPECT_TRUE(physics.loadLayers(nlohmann::json::parse(R"({"layers": ["Default", "A"], "ignore": [["A", "B"], [1, 1]]})")));
  // A file that loads replaces the matrix instead of adding to it: the pair ignored above meets
  // again, because the new file does not list it. The [1, 1] entry shows that layers can be given
  // by number too.
  EXPECT_TRUE(physics.layersMeet(1, 2));
  EXPECT_FALSE(physics.layersMeet(1, 1));
}

TEST_F(PhysicsTest, LayersThatDoNotMeetHaveNoEventsAndDoNotBlock) {
  physics.loadLayers(nlohmann::json::parse(R"({"layers": ["Default", "Tank", "Wall", "Shell", "Forest"],
                                                "ignore": [["Shell", "Forest"], ["Tank", "Wall"]]})"));
  const int tankLayer = physics.layer("Tank"), wallLayer = physics.layer("Wall");
  const int shellLayer = physics.layer("Shell"), forestLayer = physics.layer("Forest");
  trigger("forest", {0, 0}, {kTile, kTile}, forestLayer);
  Object* shell = tank("shell", {0.1f, 0}, shellLayer);  // starts inside the forest
  world.stepFrames(2);
  // Ten moves of 0.05 take the shell from 0.1 to 0.6, where its left face at 0.36 is well past the
  // forest's edge at 0.12. Neither standing inside nor leaving may be reported.
  drive(shell, {0.05f, 0}, 10);  // and leaves it
  EXPECT_TRUE(events.empty());

  // A tank passes through a wall whose layer it does not meet: no stop, no contact.
  wall("wall", {1.0f, 1.0f}, {kTile, kTile}, wallLayer);
  Object* t = tank("tank", {0.4f, 1.0f}, tankLayer);
  drive(t, {0.05f, 0}, 20);
  // The full 1.0 is travelled, to x = 1.4. A wall that did meet the tank would have held it at 1.0
  // - 0.12 - 0.24 = 0.64.
  EXPECT_FLOAT_EQ(t->position().x, 0.4f + 20 * 0.05f);
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerTakesEffectOnTheNextStep) {
  Object* w = wall("wall", {1.0f, 0});
  Object* t = tank("tank", {0, 0});
  physics.setLayersMeet(0, 5, false);
  // The wall was built on layer 0, which meets the tank. The collider has to pick up the new layer
  // by the next step, or the tank would stop at 0.64 instead of travelling to 1.5.
  w->setLayer(5);
  drive(t, {0.05f, 0}, 30);
  EXPECT_GT(t->position().x, 1.2f);  // went through
}

// ---------------------------------------------------------------- swept moves

TEST_F(PhysicsTest, TankSetIntoAWallStopsFlushAndNeverOverlaps) {
  Object* w = wall("wall", {1.2f, 0});
  w->add<Recorder>(&events);
  Object* t = tank("tank", {0, 0});
  // 1.2 - 0.12 - 0.24 = 0.84. The 40 pushes of 0.07 ask for 2.8, so the tank spends most of the
  // run pressed against the wall.
  const float flush = (1.2f - kTile / 2) - kTank / 2;
  drive(t, {0.07f, 0}, 40, [&] {
    EXPECT_FALSE(overlapping(t, w));
    // Compares the faces with no tolerance, which is stricter than overlapping() with its 1e-5.
    EXPECT_LE(colliderOf(t).bounds().max.x, colliderOf(w).bounds().min.x);
    EXPECT_LE(t->position().x, flush);  // as drawn after the frame: never inside
  });
  EXPECT_FLOAT_EQ(t->position().x, flush);
  EXPECT_EQ(t->position().y, 0.0f);
  // The tank keeps pressing for many frames after it arrives, yet each side hears one contact: it
  // is sent when the touch begins, not for every step it lasts.
  EXPECT_EQ(count("tank contact wall"), 1);
  EXPECT_EQ(count("wall contact tank"), 1);

  // Pushing on: it stands exactly still.
  const float stopped = t->position().x;
  // Exact equality is meant here. A solver that let the tank in a little and pushed it back out
  // would show up as jitter in the last bits.
  for (int i = 0; i < 10; ++i) {
    drive(t, {0.07f, 0}, 1);
    EXPECT_EQ(t->position().x, stopped);
  }
}

TEST_F(PhysicsTest, PositionSetInsideTheFixedStepIsSweptToo) {
  struct Pusher : vx::Behaviour {
    // Moves the object from within the fixed step instead of before the frame. At 0.04 a call it
    // takes 21 calls to cover the free 0.84.
    void onFixedUpdate() override { object().setPosition(object().position() + Vec3(0.04f, 0, 0)); }
  };
  Object* w = wall("wall", {1.2f, 0});
  Object* t = tank("tank", {0, 0});
  t->add<Pusher>();
  world.stepFrames(30);
  EXPECT_FLOAT_EQ(t->position().x, (1.2f - kTile / 2) - kTank / 2);
  EXPECT_LE(colliderOf(t).bounds().max.x, colliderOf(w).bounds().min.x);
}

TEST_F(PhysicsTest, TanksStopFlushAgainstEachOther) {
  Object* a = tank("a", {0, 0});
  Object* b = tank("b", {1.0f, 0});
  // The free gap is 1.0 - 0.48 = 0.52 and closes by 0.1 a frame, so 0.02 is left after five
  // frames. In the sixth both ask for more than remains, and the later frames press them together.
  for (int i = 0; i < 20; ++i) {
    a->setPosition(a->position() + Vec3(0.05f, 0, 0));
    b->setPosition(b->position() - Vec3(0.05f, 0, 0));
    world.step(kFrame);
    ASSERT_FALSE(overlapping(a, b));
  }
  // Checks that the faces meet, not where: which tank takes the last bit of the gap is left open.
  EXPECT_FLOAT_EQ(colliderOf(a).bounds().max.x, colliderOf(b).bounds().min.x);
  EXPECT_EQ(count("a contact b"), 1);
}

TEST_F(PhysicsTest, SlidesAlongAWallIntoAnExactFitTwoCellGap) {
  // A wall two rows thick along y = 1, cells 5 and 6 left open: a gap exactly one tank wide.
  std::vector<Object*> walls;
  // Twenty tiles centred at multiples of 0.24. The open cells, centred at 1.2 and 1.44, leave 1.08
  // to 1.56 free, which is exactly the tank's 0.48.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 12; ++i)
      if (i != 5 && i != 6) walls.push_back(wall("wall", {static_cast<float>(i) * kTile, 1.0f + row * kTile}));
  const float gapCentre = (5 * kTile + 6 * kTile) / 2;
  Object* t = tank("tank", {0.5f, 0.3f});
  auto noOverlap = [&] {
    for (Object* w : walls) ASSERT_FALSE(overlapping(t, w)) << "at " << t->position().x << ", " << t->position().y;
  };
  // Ten moves ask for y = 0.8, but the wall's lower face at 0.88 holds the tank's centre at 0.64.
  drive(t, {0, 0.05f}, 10, noOverlap);  // up against the wall
  const float flushBelow = (1.0f - kTile / 2) - kTank / 2;
  EXPECT_FLOAT_EQ(t->position().y, flushBelow);
  const float stopped = t->position().y;
  // Slide right along it, flush, until lined up with the gap.
  while (t->position().x < gapCentre) {
    // The last move is cut short to land on the gap's centre: from 0.5, sixteen moves of 0.05
    // reach 1.3 and the seventeenth is about 0.02. With no slack in the gap, a full move would
    // overshoot it.
    const float dx = std::min(0.05f, gapCentre - t->position().x);
    drive(t, {dx, 0}, 1, noOverlap);
    // Sliding along tiles that it touches must not change y at all; catching on the seam between
    // two tiles would show here.
    ASSERT_EQ(t->position().y, stopped);
  }
  EXPECT_EQ(t->position().x, gapCentre);
  // Then up through the gap and out above the wall.
  drive(t, {0, 0.05f}, 30, noOverlap);
  // The second row's top is at 1.0 + 0.24 + 0.12 = 1.36. From 0.64, thirty moves of 0.05 bring the
  // centre to about 2.14 and the tank's lower face to 1.9.
  EXPECT_GT(colliderOf(t).bounds().min.y, 1.0f + kTile + kTile / 2);
  EXPECT_EQ(t->position().x, gapCentre);
}

// A tank 0.05 off the line of a gap exactly its width drives up into the gap's corner: the
// game's corner slip takes it past; without one it stops flush below the wall.
TEST_F(PhysicsTest, CornerSlipIsTheGamesTuning) {
  struct Case {
    float slip;
    bool passes;
  };
  // The tank is 0.05 off the gap's centre, so a slip of 0.07 covers the distance, while 0.04 and 0
  // do not.
  for (const Case c : {Case{0, false}, Case{0.07f, true}, Case{0.04f, false}}) {
    // A world of its own for every case, so that tuning, walls and tank do not carry over to the
    // next.
    World w;
    auto& p = w.service<Physics>();
    p.setTuning({.skin = 0.001f, .cornerSlip = c.slip});
    EXPECT_EQ(p.tuning().cornerSlip, c.slip);
    for (int i = 0; i < 12; ++i) {
      if (i == 5 || i == 6) continue;
      Object* o = w.create("wall");
      o->setPosition(Vec3(static_cast<float>(i) * kTile, 1.0f, 0));
      o->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTile, kTile}});
    }
    Object* t = w.create("tank");
    t->setPosition(Vec3((5 * kTile + 6 * kTile) / 2 + 0.05f, 0.3f, 0));
    t->add<Body>();
    t->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTank, kTank}});
    for (int i = 0; i < 20; ++i) {
      t->setPosition(t->position() + Vec3(0, 0.05f, 0));
      w.step(kFrame);
    }
    // Passing ends near 0.3 + 20 * 0.05 = 1.3 and being blocked ends at 0.64, so y = 1.0 tells the
    // two apart.
    EXPECT_EQ(t->position().y > 1.0f, c.passes) << "slip " << c.slip << ": at " << t->position().x << ", " << t->position().y;
  }
}

// What counts as touching rather than overlapping is the game's skin, also for colliders
// built before it was given.
TEST_F(PhysicsTest, SkinIsTheGamesTuning) {
  trigger("zone", {0, 0});
  Object* t = tank("tank", {kTile / 2 + kTank / 2 + 0.004f, 0});  // 0.004 from the zone's face
  world.step(kFrame);
  EXPECT_FALSE(saw("zone enter tank"));
  // Set after both colliders exist, so the new skin has to apply to them without their being
  // rebuilt.
  physics.setTuning({.skin = 0.01f});  // 0.004 is now within a skin: touching, still not inside
  t->setPosition(Vec3(kTile / 2 + kTank / 2 - 0.005f, 0, 0));  // 0.005 into the zone
  world.step(kFrame);
  EXPECT_FALSE(saw("zone enter tank"));
  // 0.02 deep is more than the skin of 0.01, so this overlap finally counts as entering.
  t->setPosition(Vec3(kTile / 2 + kTank / 2 - 0.02f, 0, 0));
  world.step(kFrame);
  EXPECT_TRUE(saw("zone enter tank"));
}

TEST_F(PhysicsTest, TeleportDoesNotSweep) {
  wall("wall", {1.0f, 0});
  Object* t = tank("tank", {0, 0});
  world.step(kFrame);
  // The wall at 1.0 lies between start and target; a swept move would have ended at 0.64.
  t->get<Body>()->teleport({2.0f, 0, 0});
  world.step(kFrame);
  EXPECT_EQ(t->position().x, 2.0f);
  EXPECT_EQ(colliderOf(t).bounds().centre().x, 2.0f);
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheBodyUpItsParents) {
  Object* w = wall("wall", {1.2f, 0});
  Object* t = world.create("tank");
  t->add<Body>();
  // The body sits on the parent and the collider on the child. Driving the parent must sweep the
  // child's box, while the contact is logged under "hull", where both collider and Recorder are.
  Object* hull = world.create("hull", t);
  hull->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTank, kTank}});
  hull->add<Recorder>(&events);
  EXPECT_EQ(colliderOf(hull).body(), t->get<Body>());
  drive(t, {0.07f, 0}, 30, [&] { ASSERT_FALSE(overlapping(hull, w)); });
  EXPECT_FLOAT_EQ(t->position().x, (1.2f - kTile / 2) - kTank / 2);
  EXPECT_TRUE(saw("hull contact wall"));
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyJoinsIt) {
  Object* t = world.create("tank");
  auto* box = t->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTank, kTank}});
  EXPECT_EQ(box->body(), nullptr);
  // A collider without a body counts as static. Adding the body moves it out of that set at once,
  // with no step between, so it is not held in both.
  EXPECT_EQ(physics.staticColliderCount(), 1);
  auto* body = t->add<Body>();
  EXPECT_EQ(box->body(), body);
  EXPECT_EQ(physics.staticColliderCount(), 0);
  EXPECT_EQ(body->colliders().size(), 1u);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsObject) {
  Object* w = wall("wall", {0, 0});
  // A new static collider can be queried before the first step. After setPosition the test steps
  // once before it expects the wall at its new place.
  EXPECT_EQ(physics.overlapBox({0, 0}, {0.1f, 0.1f}).size(), 1u);
  w->setPosition({3.0f, 0});
  world.step(kFrame);
  EXPECT_TRUE(physics.overlapBox({0, 0}, {0.1f, 0.1f}).empty());
  ASSERT_EQ(physics.overlapBox({3.0f, 0}, {0.1f, 0.1f}).size(), 1u);
  EXPECT_EQ(&physics.overlapBox({3.0f, 0}, {0.1f, 0.1f})[0]->object(), w);
}

// ---------------------------------------------------------------- velocity

TEST_F(PhysicsTest, MovesThatAreNotNumbersLeaveTheBodyWhereItWas) {
  vx::test::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Object* t = tank("tank", {0.5f, 0});
  // One good step first, so that there is a valid position to fall back to.
  world.step(kFrame);
  t->setPosition({nan, 0, 0});
  world.step(kFrame);
  t->get<Body>()->teleport({0, inf, 0});
  // Three ways in are covered: a position, a teleport and a velocity. An infinite velocity that
  // was kept would spoil later steps even after the position had been restored.
  t->get<Body>()->setVelocity({inf, 0});
  world.stepFrames(3);
  // The object and its collider must agree on the old place; restoring one alone would leave
  // drawing and physics apart.
  EXPECT_EQ(t->position().xy(), (Vec2{0.5f, 0}));
  EXPECT_EQ(colliderOf(t).bounds().centre(), (Vec2{0.5f, 0}));
  EXPECT_TRUE(log.saw("not a number"));
  drive(t, {0.03f, 0}, 10);  // and it still drives
  EXPECT_NEAR(t->position().x, 0.8f, 1e-4f);
}

TEST_F(PhysicsTest, VelocityIsIntegratedAndTheObjectFollows) {
  Object* shell = tank("shell", {0, 0});
  shell->get<Body>()->setVelocity({1.5f, 0});
  // Thirty frames of 1/30 second at 1.5 units a second give 1.5. The check allows 1e-4 because the
  // sum of many small float steps is not exact.
  world.stepFrames(30);
  EXPECT_NEAR(shell->position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(colliderOf(shell).bounds().centre().x, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(shell->get<Body>()->velocity().x, 1.5f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodiesWithVelocity) {
  Object* shell = tank("shell", {0, 0});
  shell->get<Body>()->setVelocity({2.0f, 0});
  world.stepFrames(3);
  const Vec3 before = shell->position();
  // Scale zero stops the motion but must not clear the velocity: after it is back at 1, fifteen
  // frames at 2.0 cover another 1.0.
  world.setTimeScale(0);
  world.stepFrames(30);
  EXPECT_EQ(shell->position(), before);
  world.setTimeScale(1);
  world.stepFrames(15);
  EXPECT_NEAR(shell->position().x, before.x + 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, DynamicShellStopsAtAWallAndReportsContact) {
  Object* w = wall("wall", {1.0f, 0});
  Object* shell = world.create("shell");
  shell->add<Body>(BodyDef{.kind = BodyKind::Dynamic})->setVelocity({6.0f, 0});
  shell->add<BoxCollider>(BoxColliderDef{.size = Vec2{0.06f, 0.06f}});
  shell->add<Recorder>(&events);
  // Half a second at 6.0 would carry the shell to x = 3.0, while the wall's near face is at 0.88.
  world.stepFrames(15);
  EXPECT_TRUE(saw("shell contact wall"));
  EXPECT_LT(colliderOf(shell).bounds().max.x, colliderOf(w).bounds().min.x + 0.002f);
}

TEST_F(PhysicsTest, KinematicBodyWithVelocityPassesThrough) {
  wall("wall", {1.0f, 0});
  Object* shell = world.create("shell");
  shell->add<Body>(BodyDef{.kind = BodyKind::Kinematic})->setVelocity({3.0f, 0});
  shell->add<BoxCollider>(BoxColliderDef{.size = Vec2{0.06f, 0.06f}});
  shell->add<Recorder>(&events);
  world.stepFrames(30);
  // The full distance is covered even though a contact is reported: for a kinematic body, contact
  // is news and not a stop.
  EXPECT_NEAR(shell->position().x, 3.0f, 1e-3f);
  EXPECT_TRUE(saw("shell contact wall"));
}

TEST_F(PhysicsTest, ShellMeetsAStandingTank) {
  Object* t = tank("tank", {1.0f, 0});
  Object* shell = world.create("shell");
  shell->add<Body>(BodyDef{.kind = BodyKind::Kinematic})->setVelocity({3.0f, 0});
  // As a trigger the shell gets enter and exit where a solid one would get contact. In one second
  // it travels from 0 to 3.0, right through the tank's span of 0.76 to 1.24.
  shell->add<BoxCollider>(BoxColliderDef{.size = Vec2{0.06f, 0.06f}, .trigger = true});
  shell->add<Recorder>(&events);
  world.stepFrames(30);
  EXPECT_EQ(count("tank enter shell"), 1);
  EXPECT_EQ(count("shell enter tank"), 1);
  EXPECT_EQ(count("shell exit tank"), 1);
  EXPECT_EQ(t->position().x, 1.0f);  // nothing pushes a tank
}

TEST_F(PhysicsTest, TriggerOnABodyEntersAWall) {
  wall("wall", {1.0f, 0})->add<Recorder>(&events);
  Object* t = world.create("tank");
  t->add<Body>();
  t->add<BoxCollider>(BoxColliderDef{.size = Vec2{0.1f, 0.1f}});
  t->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTank, kTank}, .trigger = true});  // a feeler wider than the hull
  t->add<Recorder>(&events);
  // Fourteen moves of 0.05 reach x = 0.7. The feeler's face is then at 0.94, past the wall's 0.88,
  // while the hull's face is at 0.75, so an enter is due and a contact is not.
  drive(t, {0.05f, 0}, 14);  // feeler into the wall, hull not yet touching it
  EXPECT_EQ(count("tank enter wall"), 1);
  EXPECT_EQ(count("wall enter tank"), 1);
  EXPECT_FALSE(saw("tank contact wall"));
  drive(t, {-0.05f, 0}, 14);
  EXPECT_EQ(count("tank exit wall"), 1);
}

TEST_F(PhysicsTest, StaticBodyBlocksAndMovesItsColliders) {
  Object* gate = world.create("gate");
  gate->setPosition({1.2f, 0});
  gate->add<Body>(BodyDef{.kind = BodyKind::Static});
  gate->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTile, kTile}});
  Object* t = tank("tank", {0, 0});
  drive(t, {0.07f, 0}, 20);
  EXPECT_FLOAT_EQ(t->position().x, (1.2f - kTile / 2) - kTank / 2);
  // A static body can still be repositioned by hand, and its collider goes with it. The tank, held
  // at 0.84, then has a clear way and travels on to about 2.24.
  gate->setPosition({1.2f, 2.0f});  // opens
  drive(t, {0.07f, 0}, 20);
  EXPECT_GT(t->position().x, 1.2f);
}

TEST_F(PhysicsTest, StaticBodyMovedOntoAStandingTankIsEntered) {
  tank("tank", {0, 0});  // made first, so synced before the gate would be
  Object* gate = world.create("gate");
  gate->setPosition({3.0f, 0});
  gate->add<Body>(BodyDef{.kind = BodyKind::Static});
  gate->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTile, kTile}, .trigger = true});
  gate->add<Recorder>(&events);
  world.stepFrames(2);
  EXPECT_TRUE(events.empty());
  gate->setPosition({0.1f, 0});
  // The tank does not move in this step, so the overlap has to be noticed from the gate's side of
  // the motion.
  world.step(kFrame);
  EXPECT_TRUE(saw("tank enter gate"));
  EXPECT_TRUE(saw("gate enter tank"));
}

// ---------------------------------------------------------------- ray casts and overlaps

TEST_F(PhysicsTest, RaycastFindsTheFirstSolidAndItsTag) {
  trigger("bush", {0.5f, 0});
  wall("brick", {1.0f, 0})->setTag("Brick");
  wall("steel", {2.0f, 0}, {kTile, kTile}, 3)->setTag("Steel");
  Object* t = tank("tank", {0, 0});
  t->setTag("Player");

  auto hit = physics.raycast({0, 0}, {1, 0}, 10);  // from inside the tank: the tank is not seen
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->tag(), "Brick");
  EXPECT_EQ(&hit->collider->object(), hit->object);
  // The ray passes through the bush at 0.5, since triggers are left out, and stops at the brick's
  // near face at 0.88.
  EXPECT_FLOAT_EQ(hit->distance, 1.0f - kTile / 2);
  EXPECT_FLOAT_EQ(hit->point.x, 1.0f - kTile / 2);
  EXPECT_EQ(hit->normal, Vec2(-1, 0));

  hit = physics.raycast({1.0f, 0}, {5, 0}, 10);  // from inside the brick
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->tag(), "Steel");

  // Clearing bit 0 removes the tank and the brick, which leaves the steel on layer 3.
  hit = physics.raycast({0, 0}, {1, 0}, 10, ~1u);  // layer 0 masked out
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->tag(), "Steel");

  // Three misses: a range that ends before the brick's face at 0.88, a direction with nothing in
  // it, and a zero direction, which reports no hit.
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 0.5f));
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 1}, 10));
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 10));

  hit = physics.raycast({3.0f, 0}, {-1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->tag(), "Steel");
  // The normal points back towards the ray's origin, so it is +x for a ray going left.
  EXPECT_EQ(hit->normal, Vec2(1, 0));

  hit = physics.raycast({0, 2.0f}, {0, -1}, 10);  // down onto the tank
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->tag(), "Player");
  EXPECT_FLOAT_EQ(hit->distance, 2.0f - kTank / 2);
}

TEST_F(PhysicsTest, OverlapBoxForPlacementChecks) {
  Object* a = wall("a", {0, 0});
  wall("b", {kTile, 0});
  trigger("item", {0, 0});
  EXPECT_EQ(physics.overlapBox({0, 0}, {kTile, kTile}).size(), 1u);  // b is only flush
  // The last argument adds triggers, so the item is counted next to wall a.
  EXPECT_EQ(physics.overlapBox({0, 0}, {kTile, kTile}, vx::kAllLayers, true).size(), 2u);
  // This box spans -0.12 to 0.36, which is exactly the two walls side by side; the item is again
  // left out.
  EXPECT_EQ(physics.overlapBox({kTile / 2, 0}, {kTank, kTank}).size(), 2u);
  EXPECT_TRUE(physics.overlapBox({kTile / 2, 0}, {kTank, kTank}, ~1u).empty());
  world.destroy(a);  // gone at once for queries
  EXPECT_EQ(physics.overlapBox({kTile / 2, 0}, {kTank, kTank}).size(), 1u);
  Object* t = tank("tank", {3.0f, 0});
  const auto found = physics.overlapBox({3.0f, 0.2f}, {0.1f, 0.1f});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->object(), t);
}

// Moving bodies are looked up by place: wherever they stand (either side of zero, on the edges
// of the lookup's cells, parked far away, one wider than many cells, beyond a wall), a box or a
// ray finds exactly what a walk over every collider finds, also after they moved.
TEST_F(PhysicsTest, QueriesFindMovingBodiesWhereverTheyStand) {
  std::vector<Object*> bodies;
  const float cell = vx::BodyGrid::kCellSize;
  // The fifth place puts the tank's right face exactly on a cell edge. Index 8, the one at (1e6,
  // 1e6), is looked up by number further down, so the order of this list matters.
  const Vec2 places[] = {{0, 0},          {-0.3f, -0.7f}, {cell, cell},  {-cell, 0},    {2 * cell - kTank / 2, 0},
                         {1.1f, -2.4f},   {2.6f, 2.6f},   {-2.6f, 1.9f}, {1e6f, 1e6f}, {-1e6f, 0}};
  for (size_t i = 0; i < std::size(places); ++i) bodies.push_back(tank("t" + std::to_string(i), places[i]));
  Object* wide = world.create("wide");
  wide->setPosition(Vec2{0.5f, 4.0f});
  wide->add<Body>(BodyDef{.kind = BodyKind::Kinematic});
  wide->add<BoxCollider>(BoxColliderDef{.size = Vec2{6.0f, 0.3f}});
  bodies.push_back(wide);
  // Kept in creation order with the static ledge last. The box check compares whole lists, so it
  // also requires overlapBox to return its results in that order.
  std::vector<Object*> all = bodies;
  all.push_back(wall("ledge", {0.2f, 1.0f}, {2.0f, kTile}));  // rays stop at it
  world.step(kFrame);

  auto expectLikeAWalk = [&](const char* when) {
    SCOPED_TRACE(when);
    for (float y = -3.0f; y <= 4.5f; y += 0.35f)
      for (float x = -3.0f; x <= 3.5f; x += 0.35f) {
        const Vec2 size{0.3f, 0.2f};
        const vx::Aabb box = vx::Aabb::around({x, y}, size * 0.5f);
        std::vector<Object*> walk;
        for (Object* o : all)
          if (vx::overlaps(box, colliderOf(o).bounds(), physics.tuning().skin)) walk.push_back(o);
        std::vector<Object*> found;
        for (Collider* c : physics.overlapBox({x, y}, size)) found.push_back(&c->object());
        ASSERT_EQ(found, walk) << "box at " << x << ", " << y;
      }
    // Down every column: the first body above the ray's start.
    for (float x = -3.0f; x <= 3.5f; x += 0.1f) {
      Object* nearest = nullptr;
      // Starts at the ray's length, so a body farther away than that is not expected as a hit.
      float best = 100;
      for (Object* o : all) {
        const vx::Aabb& b = colliderOf(o).bounds();
        // Adding 5 turns a lower face into a distance from the ray's start at y = -5. The strict
        // comparison keeps the earlier object on a tie.
        if (x >= b.min.x && x <= b.max.x && b.min.y > -5.0f && b.min.y + 5.0f < best) {
          best = b.min.y + 5.0f;
          nearest = o;
        }
      }
      const auto hit = physics.raycast({x, -5.0f}, {0, 1}, 100);
      ASSERT_EQ(hit ? hit->object : nullptr, nearest) << "ray at " << x;
    }
    const auto far = physics.overlapBox({1e6f, 1e6f}, {0.1f, 0.1f});
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(&far[0]->object(), bodies[8]);
  };
  expectLikeAWalk("placed");
  // Hands the first eight tanks each other's places in reverse, shifted by (0.13, -0.21), so stale
  // lookup entries would return the wrong tank. Indices 8 and 9 stay put, which keeps the far
  // check valid in the second pass.
  for (size_t i = 0; i < 8; ++i) bodies[i]->get<Body>()->teleport(Vec3{places[7 - i].x + 0.13f, places[7 - i].y - 0.21f, 0});
  // At y = -4 the wide body is below the others, so it becomes the first hit for the columns from
  // -3 to about 2.
  wide->get<Body>()->teleport(Vec3{-1.0f, -4.0f, 0});
  world.step(kFrame);
  expectLikeAWalk("moved");
}

// ---------------------------------------------------------------- destruction and deactivation

TEST_F(PhysicsTest, DestroyInsideACallbackIsSafe) {
  Object* pickup = trigger("pickup", {0, 0});
  // A Ref turns false once its object is removed, so it can be tested after the step, when a plain
  // pointer would dangle.
  vx::Ref<Object> t = tank("tank", {0, 0});
  Object* other = trigger("other", {0, 0});
  // The pickup destroys itself and the tank on contact; the rest of this step's events skip them.
  pickup->get<Recorder>()->onEnter = [this](Recorder& self, Collider& hit) {
    world.destroy(&hit.object());
    world.destroy(&self.object());
  };
  world.step(kFrame);
  // The tank's half of the first event, and every later event with either, are skipped.
  EXPECT_EQ(events, std::vector<std::string>{"pickup enter tank"});
  EXPECT_FALSE(t);                    // removed with the frame
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_FALSE(colliderOf(other).body());
  world.stepFrames(3);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(PhysicsTest, DestroyedWallIsGoneAtOnce) {
  Object* w = wall("wall", {1.0f, 0});
  Object* t = tank("tank", {0.5f, 0});
  world.step(kFrame);
  world.destroy(w);
  // Starting from 0.5, five moves of 0.1 end at 1.0, in the middle of where the wall stood. A wall
  // still in the way would have held the tank at 0.64.
  drive(t, {0.1f, 0}, 5);  // the wall is still in the world's list for this frame, but not in the way
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
  EXPECT_FALSE(saw("tank contact wall"));
}

TEST_F(PhysicsTest, DestroyingEverythingInsideCallbacksIsSafe) {
  for (int i = 0; i < 8; ++i) trigger(std::string("t").append(std::to_string(i)), {0, 0});
  for (int i = 0; i < 4; ++i) tank(std::string("k").append(std::to_string(i)), {static_cast<float>(i) * 0.01f, 0});
  std::vector<std::string> seen;
  for (auto& o : world.objects())
    if (auto* r = o->get<Recorder>())
      r->onEnter = [&seen, this](Recorder& self, Collider& hit) {
        // Nothing destroyed or deactivated by an earlier callback comes up again.
        for (const Object* party : {&self.object(), &hit.object()}) {
          EXPECT_FALSE(party->isDestroyed());
          EXPECT_TRUE(party->activeInHierarchy());
          EXPECT_EQ(std::count(seen.begin(), seen.end(), party->name()), 0) << party->name();
          seen.push_back(party->name());
        }
        world.destroy(&hit.object());
        self.object().setActive(false);
      };
  world.stepFrames(3);
  EXPECT_FALSE(events.empty());
  // There are twelve objects and every enter retires two, so no more than six can happen.
  EXPECT_LE(events.size(), 6u);
}

TEST_F(PhysicsTest, DeactivatingAnObjectStopsItsEvents) {
  Object* pickup = trigger("pickup", {1.0f, 0});
  Object* t = tank("tank", {0, 0});
  world.step(kFrame);
  t->setActive(false);
  // The inactive tank really is moved, to x = 1.5 and through the pickup, but it takes no part in
  // events or queries.
  drive(t, {0.05f, 0}, 30);  // moved through the pickup while inactive
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(physics.overlapBox({t->position().x, 0}, {0.1f, 0.1f}).empty());
  const auto hit = physics.raycast({-1, 0}, {1, 0}, 10);
  EXPECT_TRUE(!hit || hit->object != t);

  // Back at the pickup and active again: it enters anew.
  t->setPosition({1.0f, 0});
  // The earlier overlap is not remembered, so being active inside the pickup counts as a fresh
  // entry.
  t->setActive(true);
  world.step(kFrame);
  EXPECT_TRUE(saw("pickup enter tank"));
  events.clear();
  pickup->setActive(false);
  world.stepFrames(2);
  EXPECT_TRUE(events.empty());  // no exit reaches anyone from an inactive object
}

TEST_F(PhysicsTest, DisabledBehaviourGetsNoEvents) {
  // Disabling silences one Recorder, not the pair: the collider still takes part, so the tank
  // hears its own side.
  trigger("pickup", {0, 0})->get<Recorder>()->setEnabled(false);
  tank("tank", {0, 0});
  world.step(kFrame);
  EXPECT_FALSE(saw("pickup enter tank"));
  EXPECT_TRUE(saw("tank enter pickup"));
}

TEST_F(PhysicsTest, BodyObjectHearsItsChildTrigger) {
  Object* t = tank("tank", {0, 0});
  Object* sensor = world.create("sensor", t);
  // The sensor has no Recorder of its own. Its events are delivered to the object holding the
  // body, while the pickup still sees the sensor's collider as the other party.
  sensor->add<BoxCollider>(BoxColliderDef{.size = Vec2{0.1f, 0.1f}, .trigger = true});
  trigger("pickup", {0, 0.5f});
  world.step(kFrame);
  // Drops whatever the starting arrangement produced, so that the counts below cover the drive
  // alone.
  events.clear();
  // Moves the tank up by 0.5. The hull reaches the pickup's lower face at 0.38 first and the small
  // sensor later, as two separate entries.
  drive(t, {0, 0.1f}, 5);
  EXPECT_TRUE(saw("tank enter pickup"));  // once for the hull, once for the child trigger
  EXPECT_EQ(count("pickup enter tank"), 1);
  EXPECT_EQ(count("pickup enter sensor"), 1);
}

TEST_F(PhysicsTest, SceneSwitchAndWorldEndAreSafe) {
  world.registerScene("a", [this](World& w) {
    Object* o = w.create("wall");
    o->add<BoxCollider>(BoxColliderDef{.size = Vec2{kTile, kTile}});
    tank("tank", {0, 0});
    trigger("pickup", {0, 0});
  });
  world.loadSceneNow("a");
  world.stepFrames(2);
  // Loading the same scene again must drop the first one's bodies; a leftover would make the count
  // 2. The test then ends with the scene still loaded, so tearing down a populated world is
  // covered too.
  world.loadSceneNow("a");
  world.stepFrames(2);
  EXPECT_EQ(physics.bodyCount(), 1);
}

}  // namespace
