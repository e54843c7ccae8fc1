#include "game/ads/GoogleMobileAdsRewarded.h"

#include "engine/core/Log.h"
#include "engine/sdk/Ads.h"

namespace {
vx::sdk::AdNetwork* current = nullptr;
}

vx::sdk::NoAds& GoogleMobileAdsRewarded::standIn() {
  static vx::sdk::NoAds noAds;
  return noAds;
}

void GoogleMobileAdsRewarded::setNetwork(vx::sdk::AdNetwork* network) { current = network; }

vx::sdk::AdNetwork& GoogleMobileAdsRewarded::network() { return current ? *current : standIn(); }

bool GoogleMobileAdsRewarded::isVideoLoaded() { return network().isRewardedLoaded(); }

void GoogleMobileAdsRewarded::ShowRewardedVideo(RewardResulVoidtDelegate onReward) {
  network().showRewarded([onReward = std::move(onReward)](bool completed) {
    if (completed && onReward) onReward();
    else vx::log::info("ads: the video did not report completion");
  });
}

bool GoogleMobileAdsRewarded::IsLoadedInterstitial() { return network().isInterstitialLoaded(); }

void GoogleMobileAdsRewarded::ShowInterstitial(std::function<void()> closed) {
  network().showInterstitial(std::move(closed));
}

void VantorVideoAd::showAd(const std::function<void()>&, bool) { vx::log::info("ads: network B has no video"); }
