/*
 * Holds one banner and one interstitial for the ad plugin, as ids where 0 means none was
 * requested. The interstitial is requested at start and again from its own close event, while the
 * banner is requested by the first ShowBanner and only shown again after that. The unit ids must
 * be filled in before onStart, which uses videoId at once. AdUtil is separate: it counts in the
 * store and mirrors the count to analytics.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/progress/StoreKeys.h"

namespace {

vx::sdk::AdRequest pluginRequest(vx::sdk::AdFormat format, const std::string& unit) {
  vx::sdk::AdRequest r;
  r.format = format;
  r.unitId = unit;
  return r;
}

}  // namespace

void AdManager::onStart() {
  Instance = this;
  if (!object().parent()) world().keepAcrossScenes(&object());
  LoadInterstitial();
}

void AdManager::onDestroy() {
  auto& ads = context().ads();
  if (banner_) ads.release(banner_);
  if (interstitial_) ads.release(interstitial_);
  // A newer manager may have taken over Instance; the test leaves that one in place.
  if (Instance == this) Instance = nullptr;
}

void AdManager::LoadInterstitial() {
  // The event can arrive after the manager is destroyed, so the callback holds a Ref it can test,
  // not a bare pointer.
  const vx::Ref<AdManager> self = this;
  interstitial_ = context().ads().request(pluginRequest(vx::sdk::AdFormat::Interstitial, videoId), [self](const vx::sdk::AdEvent& e) {
    if (!self) return;
    // A failure is only logged and the id stays set, which is why ShowVideo also asks isLoaded.
    if (e.kind == vx::sdk::AdEventKind::FailedToLoad) vx::log::info("ad plugin: the interstitial failed: ", e.detail);
    // The plugin keeps one ready: a closed one is followed by the next.
    if (e.kind == vx::sdk::AdEventKind::Closed) self->LoadInterstitial();
  });
}

void AdManager::ShowBanner() {
  if (banner_) {
    context().ads().show(banner_);
    return;
  }
  vx::log::info("ad plugin: defaultBanner");
  vx::sdk::AdRequest r = pluginRequest(vx::sdk::AdFormat::Banner, bannerId);
  r.position = vx::sdk::BannerPosition::Bottom;
  banner_ = context().ads().request(r, {});
}

void AdManager::ShowVideo() {
  if (interstitial_ && context().ads().isLoaded(interstitial_)) context().ads().show(interstitial_);
}

int AdUtil::UpdateIntProp(vx::Context& context, const std::string& key) {
  const game::keys::IntKey counter{key, 0};
  // With 4 stored, the property becomes "4", the store gets 5 and the caller gets 4; an absent key
  // reports 0 and stores 1.
  const int old = game::keys::read(context.store(), counter);
  context.analytics().setUserProperty(key, std::to_string(old));
  game::keys::write(context.store(), counter, old + 1);
  game::keys::save(context.store());
  return old;
}
