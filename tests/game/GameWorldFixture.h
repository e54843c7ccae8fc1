#pragma once
// A world with all of the game's content on the shipped assets, a memory-only store and
// recorded analytics, all in a context of its own; the game's statics are the tests' to reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/Game.h"

namespace game_test {

struct GameWorld : ::testing::Test {
  vx::Context context;  // declared first: it outlives the world
  std::unique_ptr<vx::World> world;
  vx::sdk::RecordingAnalytics* analytics = nullptr;

  explicit GameWorld(uint64_t seed) : seed_(seed) {}

  vx::Store& store() { return context.store(); }
  vx::Assets& assets() { return context.assets(); }

  void SetUp() override {
    vx::log::setQuiet(true);
    store().useMemory();  // empty again when a test runs SetUp once more
    assets().setRoot(VX_TEST_ASSET_DIR);
    auto recording = std::make_unique<vx::sdk::RecordingAnalytics>();
    analytics = recording.get();
    context.setAnalytics(std::move(recording));
    newWorld();
  }
  void TearDown() override {
    world.reset();
    store().useMemory();  // lets go of a file a test opened, before its folder goes
    vx::log::setQuiet(false);
  }

  // A fresh world of the same seed with the game's content; the store is left as it is.
  void newWorld() {
    world = std::make_unique<vx::World>(context, seed_);
    game::registerContent(*world);
  }

 private:
  uint64_t seed_;
};

}  // namespace game_test
