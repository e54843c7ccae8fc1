#include "engine/sdk/Ads.h"

#include "engine/core/Log.h"

namespace vx::sdk {

bool NoAds::isRewardedLoaded() {
  calls_.emplace_back("isRewardedLoaded");
  return false;
}

void NoAds::showRewarded(std::function<void(bool)>) {
  calls_.emplace_back("showRewarded");
  log::info("ads: no video loaded");
}

bool NoAds::isInterstitialLoaded() {
  calls_.emplace_back("isInterstitialLoaded");
  return false;
}

void NoAds::showInterstitial(std::function<void()>) {
  calls_.emplace_back("showInterstitial");
  log::info("ads: no interstitial loaded");
}

}  // namespace vx::sdk
