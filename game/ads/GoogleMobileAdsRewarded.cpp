/*
 * Keeps one rewarded video requested, shows it on demand and hands the reward to whoever asked.
 * Each showAd overload stores its own kind of callback and clears the other, so a reward event
 * finds at most one. That event consumes the callback, while the close event drops the id and
 * requests the next video. An id of 0 means there is no video. The network B class at the end
 * offers a similar call but shows nothing and returns false.
 */
#include "game/ads/GoogleMobileAdsRewarded.h"

#include "engine/core/Log.h"
#include "engine/runtime/Context.h"
#include "game/ads/AdLevelEvent.h"
#include "game/ads/AdSettings.h"
#include "game/ads/QVAdTest.h"
#include "game/progress/GameGlobalsQV.h"

void GoogleMobileAdsRewarded::onCreate() {
  registerInstance();
  RequestRewardedVideo();
}

void GoogleMobileAdsRewarded::onDestroy() {
  if (rewardBasedVideo) context().ads().release(rewardBasedVideo);
  unregisterInstance();
}

void GoogleMobileAdsRewarded::RequestRewardedVideo() {
  vx::sdk::AdRequest r;
  r.format = vx::sdk::AdFormat::Rewarded;
  r.unitId = game::AdSettings::unitId(context().assets(), game::cstrAdmobAdUnit_RewardedVideo_vx2d);
  r.testDevice = QVAdTest::getInstance(context(), true).getTestDeviceID();
  const vx::Ref<GoogleMobileAdsRewarded> self = this;
  rewardBasedVideo = context().ads().request(r, [self](const vx::sdk::AdEvent& e) {
    if (self) self->onVideoEvent(e);
  });
}

void GoogleMobileAdsRewarded::onVideoEvent(const vx::sdk::AdEvent& e) {
  switch (e.kind) {
    case vx::sdk::AdEventKind::Rewarded:
      game::LogAdLevelEvent(context(), "admob_vid_completed");
      if (rewResDelegate) {
        // Taken out and cleared before the call, so a callback that starts another showAd does not
        // have its new delegate wiped afterwards. The explicit nullptr is needed because a
        // moved-from std::function is not guaranteed to be empty.
        auto cb = std::move(rewResDelegate);
        rewResDelegate = nullptr;
        cb(true, e.amount);
      } else if (rewResVoidDelegate) {
        auto cb = std::move(rewResVoidDelegate);
        rewResVoidDelegate = nullptr;
        cb();
      }
      break;
    case vx::sdk::AdEventKind::Closed:
      // Cleared even when no new request follows, so that with ads off isVideoLoaded answers false
      // instead of asking about a closed ad.
      rewardBasedVideo = 0;
      if (game::GameGlobalsQV::m_sbShowAdverts) RequestRewardedVideo();
      break;
    case vx::sdk::AdEventKind::FailedToLoad:
      rewardBasedVideo = 0;
      vx::log::info("ads: the rewarded video failed to load: ", e.detail);
      break;
    default: break;
  }
}

bool GoogleMobileAdsRewarded::isVideoLoaded() { return rewardBasedVideo && context().ads().isLoaded(rewardBasedVideo); }

bool GoogleMobileAdsRewarded::showAd(RewardResulVoidtDelegate cb) {
  // Ads being switched off returns silently; only a missing video is logged as not available.
  if (!game::GameGlobalsQV::m_sbShowAdverts) return false;
  if (!isVideoLoaded()) {
    game::LogAdLevelEvent(context(), "admob_vid_not_available");
    return false;
  }
  // onVideoEvent tries this delegate first, so one left over from an earlier unrewarded video
  // would take the reward meant for cb.
  rewResDelegate = nullptr;
  rewResVoidDelegate = std::move(cb);
  game::LogAdLevelEvent(context(), "admob_vid_started");
  context().ads().show(rewardBasedVideo);
  return true;
}

bool GoogleMobileAdsRewarded::showAd(RewardResultDelegate cb) {
  if (!isVideoLoaded()) return false;
  rewResDelegate = std::move(cb);
  rewResVoidDelegate = nullptr;
  context().ads().show(rewardBasedVideo);
  return true;
}

namespace {
VantorVideoAd theNetworkB;
}

// The address of a static object is a constant, so the pointer is set before any dynamic
// initialisation can read it.
VantorVideoAd* VantorVideoAd::instance = &theNetworkB;

bool VantorVideoAd::showAd(RewardResulVoidtDelegate cb, bool) {
  if (cb && game::GameGlobalsQV::m_sbShowAdverts) rewResVoidDelegate = std::move(cb);
  vx::log::info("ads: network B has no video");
  return false;
}
