#pragma once
// Ad network A's banner and interstitial, on the ad object that lives across scenes
// ("myBannerAdObject", made by the first InitAdmobFirstScene). The banner is requested once a
// run and stays hidden unless banners are enabled (only the ad test screen does that):
// showBanner only ever hides it. The interstitial is requested afresh by every
// RequestInterstitial, again as one opens (so the next one loads meanwhile) and as one closes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/Ads.h"
#include "game/RegisteredInstance.h"
#include "game/ads/GoogleMobileAdsRewarded.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class GoogleMobileAdsBanner : public vx::Behaviour, public RegisteredInstance<GoogleMobileAdsBanner> {
 public:
  static inline bool m_sbEnableBanner = false;
  static inline bool m_sbFirstTime = true;  // never cleared: each new ad object asks at its start
  static inline vx::Ref<vx::Object> myGameObject;

  vx::sdk::AdId bannerView = 0;
  vx::sdk::AdId interstitial = 0;
  GoogleMobileAdsRewarded::RewardResulVoidtDelegate r1;

  // First call: makes the ad object with this wrapper and the rewarded one and keeps it across
  // scenes. Later calls set m_sbEnableBanner and hide the banner.
  static void InitAdmobFirstScene(vx::World& world, bool bEnableBanner);

  void RequestInterstitial();
  bool IsLoadedInterstitial();
  // Logs "show_interstitial"; shows the interstitial when one has loaded. r1 runs when it closes.
  void ShowInterstitial(GoogleMobileAdsRewarded::RewardResulVoidtDelegate r1In);
  // Hides the banner whatever the argument.
  void showBanner(bool b1);
  void setPosition(vx::sdk::BannerPosition position);
  // 0 bottom left, 1 bottom, 2 bottom right; others do nothing.
  void setPosition(int iPosition);
  static void updateRemoveAds() {}

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void RequestBanner();
  void onBannerEvent(const vx::sdk::AdEvent& e);
  void onInterstitialEvent(vx::sdk::AdId ad, const vx::sdk::AdEvent& e);
  void failedToLoad(const char* what, const vx::sdk::AdEvent& e);
  void closeHandler();
  vx::sdk::AdId shownInterstitial_ = 0;  // the one on screen, which a new request must not drop
};
