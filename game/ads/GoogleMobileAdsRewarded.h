#pragma once
// Ad network A as the screens reach it: its rewarded video and its interstitial, through the
// engine's ad interface. Until the ad providers land the network is the stand-in that never
// has an ad loaded; tests put a network of their own in its place.
#include <functional>

namespace vx::sdk {
class AdNetwork;
class NoAds;
}  // namespace vx::sdk

class GoogleMobileAdsRewarded {
 public:
  using RewardResulVoidtDelegate = std::function<void()>;

  // The network in use; nullptr puts the stand-in back.
  static void setNetwork(vx::sdk::AdNetwork* network);
  static vx::sdk::AdNetwork& network();
  static vx::sdk::NoAds& standIn();

  static bool isVideoLoaded();
  // Shows the video when one is loaded; `onReward` runs once it was watched to the end.
  static void ShowRewardedVideo(RewardResulVoidtDelegate onReward);
  static bool IsLoadedInterstitial();
  static void ShowInterstitial(std::function<void()> closed);
};

// Ad network B: wired, but it never reports a video ready.
class VantorVideoAd {
 public:
  static bool IsReady() { return false; }
  static void showAd(const std::function<void()>& onReward, bool rewarded);
};
