#pragma once
// A world with all of the game's content on the shipped assets, a memory-only store and
// recorded analytics; the shared state is put back after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/Analytics.h"
#include "engine/store/Store.h"
#include "game/Game.h"

namespace game_test {

struct GameWorld : ::testing::Test {
  std::unique_ptr<vx::World> world;
  vx::sdk::RecordingAnalytics* analytics = nullptr;

  explicit GameWorld(uint64_t seed) : seed_(seed) {}

  void SetUp() override {
    vx::log::setQuiet(true);
    vx::store().useMemory();
    vx::assets().setRoot(VX_TEST_ASSET_DIR);
    auto recording = std::make_unique<vx::sdk::RecordingAnalytics>();
    analytics = recording.get();
    vx::sdk::setAnalytics(std::move(recording));
    newWorld();
  }
  void TearDown() override {
    world.reset();
    vx::store().useMemory();
    vx::assets().clearOverrides();
    vx::sdk::setAnalytics(std::make_unique<vx::sdk::RecordingAnalytics>());
    vx::log::setQuiet(false);
  }

  // A fresh world of the same seed with the game's content; the store is left as it is.
  void newWorld() {
    world = std::make_unique<vx::World>(seed_);
    game::registerContent(*world);
  }

 private:
  uint64_t seed_;
};

}  // namespace game_test
