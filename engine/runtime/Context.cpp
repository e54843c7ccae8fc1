/*
 * Fills each service slot at construction, so the accessors can dereference at once, and the
 * setters ignore null to keep that so. A no-trace stretch parks the analytics sink in
 * heldAnalytics_, which also serves as the flag that the stretch is on.
 */
#include "engine/runtime/Context.h"

#include <utility>

#include "engine/sdk/LocalGameServices.h"

namespace vx {
namespace {

// Hears everything, keeps nothing.
class SilentAnalytics : public sdk::Analytics {
 public:
  using Analytics::logEvent;
  void logEvent(const sdk::AnalyticsEvent&) override {}
  void setUserProperty(std::string_view, std::string_view) override {}
  void setUserId(std::string_view) override {}
};

}  // namespace

Context::Context()
    : analytics_(std::make_unique<sdk::RecordingAnalytics>()),
      ads_(std::make_unique<sdk::NoAds>()),
      gameServices_(std::make_unique<sdk::LocalGameServices>()) {}

Context::~Context() = default;

// During a no-trace stretch the new sink goes into the held slot and hears nothing until
// endNoTrace() puts it back.
void Context::setAnalytics(std::unique_ptr<sdk::Analytics> analytics) {
  if (!analytics) return;
  (heldAnalytics_ ? heldAnalytics_ : analytics_) = std::move(analytics);
}

void Context::beginNoTrace() {
  store_.beginScratch();
  // A second call keeps the sink already held; exchanging again would overwrite it with the silent
  // one.
  if (!heldAnalytics_) heldAnalytics_ = std::exchange(analytics_, std::make_unique<SilentAnalytics>());
}

void Context::endNoTrace() {
  store_.endScratch();
  if (heldAnalytics_) analytics_ = std::move(heldAnalytics_);
}

void Context::setAds(std::unique_ptr<sdk::AdNetwork> ads) {
  if (ads) ads_ = std::move(ads);
}

void Context::setGameServices(std::unique_ptr<sdk::GameServices> services) {
  if (services) gameServices_ = std::move(services);
}

}  // namespace vx
