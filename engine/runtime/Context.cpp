#include "engine/runtime/Context.h"

#include "engine/sdk/LocalGameServices.h"

namespace vx {

Context::Context()
    : analytics_(std::make_unique<sdk::RecordingAnalytics>()),
      ads_(std::make_unique<sdk::NoAds>()),
      gameServices_(std::make_unique<sdk::LocalGameServices>()) {}

Context::~Context() = default;

void Context::setAnalytics(std::unique_ptr<sdk::Analytics> analytics) {
  if (analytics) analytics_ = std::move(analytics);
}

void Context::setAds(std::unique_ptr<sdk::AdNetwork> ads) {
  if (ads) ads_ = std::move(ads);
}

void Context::setGameServices(std::unique_ptr<sdk::GameServices> services) {
  if (services) gameServices_ = std::move(services);
}

}  // namespace vx
