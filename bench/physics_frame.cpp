// One battle-sized frame: a 26x26-tile map with 700 static colliders (a steel border, blocks of
// quarter-tile bricks with corridors exactly one tank wide, and forest triggers), 30 tanks moved
// by setting their position every frame (each with a solid hull and a trigger), and 100
// behaviours with repeating timers. Measures world.step(1/30) on one core.
//   bench_physics_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

using vx::Object;
using vx::Vec2;
using vx::Vec3;
using vx::World;

constexpr float kTile = 0.24f;
constexpr float kTank = 0.48f;
constexpr float kSpeed = 0.03f;  // units a frame: 0.9 units a second
constexpr int kStatics = 700;
constexpr int kTanks = 30;
constexpr int kTickers = 100;

// Drives along a corridor and turns back when something stops it.
struct Driver : vx::Behaviour {
  Vec2 dir;
  Vec3 expected;
  int turns = 0;
  explicit Driver(Vec2 d) : dir(d) {}
  void onStart() override { expected = object().position(); }
  void onUpdate() override {
    const Vec3 p = object().position();
    if (!(p == expected)) {  // the sweep held it back last frame
      dir = dir * -1.0f;
      ++turns;
    }
    expected = p + Vec3(dir * kSpeed);
    object().setPosition(expected);
  }
  void onTriggerEnter(vx::Collider&) override { ++turns; }
};

struct Ticker : vx::Behaviour {
  float period;
  int ticks = 0;
  explicit Ticker(float p) : period(p) {}
  void onStart() override { invokeRepeating([this] { ++ticks; }, period, period); }
};

Vec2 tileCentre(int col, int row) { return {(static_cast<float>(col) + 0.5f) * kTile, (static_cast<float>(row) + 0.5f) * kTile}; }

int buildMap(World& world, Object* map) {
  int made = 0;
  auto solid = [&](Vec2 at, float size) {
    Object* o = world.create("tile", map);
    o->setLocalPosition(at);
    o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = Vec2{size, size}});
    ++made;
  };
  // Steel border: 100 full tiles.
  for (int i = 0; i < 26; ++i)
    for (int j = 0; j < 26; ++j)
      if (i == 0 || j == 0 || i == 25 || j == 25) solid(tileCentre(i, j), kTile);
  // 6x6 blocks of 2x2 brick tiles, each tile four quarter bricks: 576. Corridors between the
  // blocks (tiles 3-4, 7-8, ...) are two tiles, exactly one tank, wide.
  for (int bi = 0; bi < 6; ++bi)
    for (int bj = 0; bj < 6; ++bj)
      for (int t = 0; t < 4; ++t) {
        const Vec2 c = tileCentre(1 + 4 * bi + t % 2, 1 + 4 * bj + t / 2);
        for (int q = 0; q < 4; ++q)
          solid({c.x + (q % 2 ? 0.25f : -0.25f) * kTile, c.y + (q / 2 ? 0.25f : -0.25f) * kTile}, kTile / 2);
      }
  // Forest triggers at corridor crossings, up to 700 statics in all.
  for (int k = 0; made < kStatics; ++k) {
    Object* o = world.create("forest", map);
    const Vec2 c = tileCentre(3 + 4 * (k % 6), 3 + 4 * (k / 6 % 6));
    o->setLocalPosition(c + Vec2{kTile / 2, kTile / 2});
    o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = Vec2{kTile, kTile}, .trigger = true});
    ++made;
  }
  return made;
}

void buildTanks(World& world) {
  for (int k = 0; k < kTanks; ++k) {
    // Corridor centre lines sit between tiles 3+4c and 4+4c.
    const int corridor = k % 6;
    const float line = (4.0f + 4.0f * static_cast<float>(corridor)) * kTile;
    const float along = (1.5f + static_cast<float>(k / 6) * 4.6f) * kTile + kTank / 2;
    const bool horizontal = k % 2 == 0;
    Object* t = world.create("tank");
    t->setPosition(horizontal ? Vec3(along, line) : Vec3(line, along));
    t->add<vx::Body>(vx::BodyDef{.kind = vx::BodyKind::Dynamic});
    t->add<vx::BoxCollider>(vx::BoxColliderDef{.size = Vec2{kTank, kTank}});
    t->add<vx::BoxCollider>(vx::BoxColliderDef{.size = Vec2{kTank, kTank}, .trigger = true});
    t->add<Driver>(horizontal ? Vec2{k % 4 == 0 ? 1.0f : -1.0f, 0} : Vec2{0, k % 3 == 0 ? 1.0f : -1.0f});
  }
}

struct Battle {
  std::unique_ptr<World> world = std::make_unique<World>(7);
  Battle() {
    vx::log::setQuiet(true);
    world->service<vx::Physics>().setTuning({.skin = 0.001f, .cornerSlip = 0.07f});  // the battle's
    Object* map = world->create("map");
    buildMap(*world, map);
    buildTanks(*world);
    for (int i = 0; i < kTickers; ++i)
      world->create("ticker")->add<Ticker>(0.1f + 0.05f * static_cast<float>(i % 10));
    world->stepFrames(60);  // past start-up
  }
};

int turnsSoFar(World& world) {
  int turns = 0;
  for (auto* d : world.findComponents<Driver>()) turns += d->turns;
  return turns;
}

void BM_PhysicsFrame(benchmark::State& state) {
  Battle battle;
  World& world = *battle.world;
  const int before = turnsSoFar(world);
  for (auto _ : state) world.step(1.0f / 30);
  const int turns = turnsSoFar(world) - before;
  state.counters["statics"] = world.service<vx::Physics>().staticColliderCount();
  state.counters["bodies"] = world.service<vx::Physics>().bodyCount();
  state.counters["turns/frame"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
