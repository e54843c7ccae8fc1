#pragma once
// The platform services of one run of the game: the store, the asset folder, analytics, the
// ad network, the game services and the device's facts (the controller link joins here as it
// comes).
// The runtime owns one and gives it to its world; game code reaches it through the world
// (Component::context()) or has it passed in. Tests make their own: a fresh Context is an
// empty in-memory store, no asset folder, recording analytics, an ad network that never has
// an ad, local game services in memory (signed out) and a desktop device.
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/platform/Device.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/GameServices.h"
#include "engine/store/Store.h"

namespace vx {

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Store& store() { return store_; }
  const Store& store() const { return store_; }
  Assets& assets() { return assets_; }
  const Assets& assets() const { return assets_; }
  sdk::Analytics& analytics() { return *analytics_; }
  // Replaces the analytics sink; null is ignored.
  void setAnalytics(std::unique_ptr<sdk::Analytics> analytics);
  sdk::AdNetwork& ads() { return *ads_; }
  // Replaces the ad network; null is ignored.
  void setAds(std::unique_ptr<sdk::AdNetwork> ads);
  sdk::GameServices& gameServices() { return *gameServices_; }
  // Replaces the game services; null is ignored.
  void setGameServices(std::unique_ptr<sdk::GameServices> services);
  // A stretch that leaves no trace (the menu's unattended demo game): the store keeps none of
  // its changes (Store::beginScratch) and analytics hear nothing, until endNoTrace().
  void beginNoTrace();
  void endNoTrace();
  bool leavesNoTrace() const { return heldAnalytics_ != nullptr; }
  platform::Device& device() { return device_; }
  const platform::Device& device() const { return device_; }

 private:
  Store store_;  // saves pending changes when the context goes
  Assets assets_;
  std::unique_ptr<sdk::Analytics> analytics_;
  std::unique_ptr<sdk::AdNetwork> ads_;
  std::unique_ptr<sdk::GameServices> gameServices_;
  std::unique_ptr<sdk::Analytics> heldAnalytics_;  // the real sink while no trace is left
  platform::Device device_;
};

}  // namespace vx
