#pragma once
// Ad network A's rewarded video, on the ad object that lives across scenes. One video is
// requested at a time: the first when this wrapper is created, the next each time one closes
// (while ads are switched on). A shown video's callback runs only when the network reports
// the reward, at most once, and is cleared; a video closed early runs nothing.
// Ad network B (VantorVideoAd) is wired but never has a video ready.
#include <functional>

#include "engine/core/Component.h"
#include "engine/sdk/Ads.h"
#include "game/RegisteredInstance.h"

class GoogleMobileAdsRewarded : public vx::Behaviour, public RegisteredInstance<GoogleMobileAdsRewarded> {
 public:
  using RewardResulVoidtDelegate = std::function<void()>;
  using RewardResultDelegate = std::function<void(bool success, double amount)>;

  vx::sdk::AdId rewardBasedVideo = 0;
  RewardResultDelegate rewResDelegate;
  RewardResulVoidtDelegate rewResVoidDelegate;

  bool isVideoLoaded();
  // False when ads are off or no video is loaded ("admob_vid_not_available"); else shows it
  // ("admob_vid_started") and `cb` runs once it is watched to the end.
  bool showAd(RewardResulVoidtDelegate cb);
  // Shows a loaded video; `cb` gets (true, amount) once it is watched to the end.
  bool showAd(RewardResultDelegate cb);

  // Whether network A has a video loaded now (false while there is no ad object).
  static bool VideoLoaded() { return instance && instance->isVideoLoaded(); }

  void onCreate() override;
  void onDestroy() override;

 private:
  void RequestRewardedVideo();
  void onVideoEvent(const vx::sdk::AdEvent& e);
};

// Ad network B: a placeholder that never reports a video ready and never shows one.
class VantorVideoAd {
 public:
  using RewardResulVoidtDelegate = std::function<void()>;
  using RewardResultDelegate = std::function<void(bool success, double amount)>;

  static VantorVideoAd* instance;
  // Flipped by the ad test screen; nothing else reads them.
  static inline bool m_sbIgnoreReady = false;
  static inline bool m_sbIgnoreIsShowing = false;

  RewardResultDelegate rewResDelegate;
  RewardResulVoidtDelegate rewResVoidDelegate;

  static bool IsReady() { return false; }
  // Keeps the callback (when ads are on) and shows nothing.
  bool showAd(RewardResulVoidtDelegate cb, bool bRewarded);
  void onAdShowDone(int) {}
};
