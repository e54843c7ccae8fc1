/*
 * An ad network that answers every call at once without touching its listener, and logs each call
 * by name, const queries included.
 */
#include "engine/sdk/Ads.h"

#include "engine/core/Log.h"

namespace vx::sdk {

AdId NoAds::request(const AdRequest&, AdListener) {
  calls_.emplace_back("request");
  // Counts up from 1, so the reserved id 0 is not handed out first.
  return ++last_;
}

bool NoAds::isLoaded(AdId) const {
  calls_.emplace_back("isLoaded");
  return false;
}

bool NoAds::show(AdId) {
  calls_.emplace_back("show");
  log::info("ads: nothing loaded to show");
  return false;
}

void NoAds::hide(AdId) { calls_.emplace_back("hide"); }

void NoAds::setPosition(AdId, BannerPosition) { calls_.emplace_back("setPosition"); }

void NoAds::release(AdId) { calls_.emplace_back("release"); }

}  // namespace vx::sdk
