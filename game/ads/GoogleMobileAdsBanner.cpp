/*
 * Runs one banner and a series of interstitials on a single ad object kept across scenes.
 * InitAdmobFirstScene creates the object, onStart makes the first requests, and the network's
 * events drive the rest: an opened interstitial is recorded as shown and its successor requested,
 * and a close runs the stored callback and requests again. An id of 0 means no ad. The ids
 * interstitial and shownInterstitial_ are compared before a release so that the ad on screen is
 * not dropped.
 */
#include "game/ads/GoogleMobileAdsBanner.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/ads/AdLevelEvent.h"
#include "game/ads/AdSettings.h"
#include "game/ads/QVAdTest.h"

namespace {

// A fresh request for a unit, marked as a test request on a test device.
vx::sdk::AdRequest adRequest(vx::Context& context, vx::sdk::AdFormat format, std::string_view unit) {
  vx::sdk::AdRequest r;
  r.format = format;
  r.unitId = game::AdSettings::unitId(context.assets(), unit);
  r.testDevice = QVAdTest::getInstance(context, true).getTestDeviceID();
  return r;
}

}  // namespace

void GoogleMobileAdsBanner::InitAdmobFirstScene(vx::World& world, bool bEnableBanner) {
  // Set before the object is made, because RequestBanner reads it to decide whether the new banner
  // is hidden.
  m_sbEnableBanner = bEnableBanner;
  if (myGameObject) {
    if (instance) instance->showBanner(false);
    return;
  }
  vx::Object* o = world.create("myBannerAdObject");
  world.keepAcrossScenes(o);
  myGameObject = o;
  o->add<GoogleMobileAdsBanner>();
  o->add<GoogleMobileAdsRewarded>();
}

void GoogleMobileAdsBanner::onCreate() { registerInstance(); }

void GoogleMobileAdsBanner::onStart() {
  if (!m_sbFirstTime) return;
  RequestBanner();
  RequestInterstitial();
}

void GoogleMobileAdsBanner::onDestroy() {
  auto& ads = context().ads();
  if (bannerView) ads.release(bannerView);
  // Equal ids mean the current interstitial is the one on screen, and that one is not released
  // here.
  if (interstitial && interstitial != shownInterstitial_) ads.release(interstitial);
  unregisterInstance();
}

void GoogleMobileAdsBanner::RequestBanner() {
  if (bannerView) return;  // one banner a run
  auto& ads = context().ads();
  vx::sdk::AdRequest r = adRequest(context(), vx::sdk::AdFormat::Banner, game::cstrAdmobBanner_VX2D);
  r.position = vx::sdk::BannerPosition::Bottom;
  // The ad service keeps the callback, which may run after this behaviour is gone; the Ref then
  // tests false and the event is ignored.
  const vx::Ref<GoogleMobileAdsBanner> self = this;
  bannerView = ads.request(r, [self](const vx::sdk::AdEvent& e) {
    if (self) self->onBannerEvent(e);
  });
  // Hides by id straight after the request, without waiting for the banner to load.
  if (!m_sbEnableBanner) ads.hide(bannerView);
}

void GoogleMobileAdsBanner::onBannerEvent(const vx::sdk::AdEvent& e) {
  switch (e.kind) {
    case vx::sdk::AdEventKind::FailedToLoad: failedToLoad("banner", e); break;
    case vx::sdk::AdEventKind::Opened:
      context().analytics().logEvent("clicked_banner_ad");
      RequestInterstitial();
      break;
    case vx::sdk::AdEventKind::Closed: closeHandler(); break;
    default: vx::log::debug("ads: banner loaded"); break;
  }
}

void GoogleMobileAdsBanner::RequestInterstitial() {
  auto& ads = context().ads();
  // Suppose ad 7 has just opened: both ids are 7, so nothing is released and the new request's id,
  // say 8, replaces it in interstitial. Once 7 has closed, shownInterstitial_ is 0, so the next
  // request releases 8 before asking for another.
  if (interstitial && interstitial != shownInterstitial_) ads.release(interstitial);
  const vx::Ref<GoogleMobileAdsBanner> self = this;
  // The callback needs the id that request has yet to return, so the two share a heap value that
  // is filled in once the call is back.
  auto id = std::make_shared<vx::sdk::AdId>(0);
  interstitial = ads.request(adRequest(context(), vx::sdk::AdFormat::Interstitial, game::cstrAdmobInter_VX2D),
                             [self, id](const vx::sdk::AdEvent& e) {
                               if (self) self->onInterstitialEvent(*id, e);
                             });
  *id = interstitial;
}

void GoogleMobileAdsBanner::onInterstitialEvent(vx::sdk::AdId ad, const vx::sdk::AdEvent& e) {
  switch (e.kind) {
    case vx::sdk::AdEventKind::FailedToLoad: failedToLoad("interstitial", e); break;
    case vx::sdk::AdEventKind::Opened:
      // Must come before RequestInterstitial, which would otherwise release the ad that has just
      // opened.
      shownInterstitial_ = ad;
      game::LogAdLevelEvent(context(), "clicked_interstitial_ad");
      RequestInterstitial();
      break;
    case vx::sdk::AdEventKind::Closed:
      // Only the ad on record clears the record, so a close from a different one leaves it alone.
      // This also has to precede closeHandler, whose new request compares against it.
      if (shownInterstitial_ == ad) shownInterstitial_ = 0;
      closeHandler();
      break;
    default: vx::log::debug("ads: interstitial loaded"); break;
  }
}

void GoogleMobileAdsBanner::failedToLoad(const char* what, const vx::sdk::AdEvent& e) {
  vx::log::info("ads: the ", what, " failed to load: ", e.detail);
  game::LogAdLevelEvent(context(), "ad_failed_to_load");
}

void GoogleMobileAdsBanner::closeHandler() {
  if (r1) r1();  // kept: a later close runs it again
  RequestInterstitial();
}

bool GoogleMobileAdsBanner::IsLoadedInterstitial() { return interstitial && context().ads().isLoaded(interstitial); }

void GoogleMobileAdsBanner::ShowInterstitial(GoogleMobileAdsRewarded::RewardResulVoidtDelegate r1In) {
  // Stored before show, so the callback is in place however soon the close event comes.
  r1 = std::move(r1In);
  context().analytics().logEvent("show_interstitial");
  if (IsLoadedInterstitial()) context().ads().show(interstitial);
}

void GoogleMobileAdsBanner::showBanner(bool) {
  if (bannerView) context().ads().hide(bannerView);
}

void GoogleMobileAdsBanner::setPosition(vx::sdk::BannerPosition position) {
  if (bannerView) context().ads().setPosition(bannerView, position);
}

void GoogleMobileAdsBanner::setPosition(int iPosition) {
  switch (iPosition) {
    case 0: setPosition(vx::sdk::BannerPosition::BottomLeft); break;
    case 1: setPosition(vx::sdk::BannerPosition::Bottom); break;
    case 2: setPosition(vx::sdk::BannerPosition::BottomRight); break;
    default: break;
  }
}
