#include "engine/runtime/Context.h"

namespace vx {

Context::Context() : analytics_(std::make_unique<sdk::RecordingAnalytics>()) {}

Context::~Context() = default;

void Context::setAnalytics(std::unique_ptr<sdk::Analytics> analytics) {
  if (analytics) analytics_ = std::move(analytics);
}

}  // namespace vx
