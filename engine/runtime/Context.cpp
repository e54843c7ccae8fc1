#include "engine/runtime/Context.h"

namespace vx {

Context::Context() : analytics_(std::make_unique<sdk::RecordingAnalytics>()), ads_(std::make_unique<sdk::NoAds>()) {}

Context::~Context() = default;

void Context::setAnalytics(std::unique_ptr<sdk::Analytics> analytics) {
  if (analytics) analytics_ = std::move(analytics);
}

void Context::setAds(std::unique_ptr<sdk::AdNetwork> ads) {
  if (ads) ads_ = std::move(ads);
}

}  // namespace vx
