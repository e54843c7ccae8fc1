/*
 * Plays an ad network against a clock that only advance() moves. request() fixes an ad's outcome
 * at once through decide(), but the listener hears of it only when advance() reaches the ad's due
 * time and finishLoad() runs. From then on show(), advance() and close() take a full-screen ad
 * through its life, with onScreen_ holding its id. Ids start at 1, so 0 stands for an empty
 * screen. Events go out through report(), and listeners may call back into this class, so state is
 * updated before an event is sent.
 */
#include "engine/sdk/HouseAds.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace vx::sdk {

// A 10-second video with 4 seconds elapsed gives 6; the floor of 0 covers a clock step that ran
// past the end.
double HouseAds::Shown::remaining() const {
  if (format != AdFormat::Rewarded || !creative || watched) return 0;
  return std::max(0.0, creative->seconds - elapsed);
}

HouseAds::HouseAds(std::optional<HouseAdSettings> settings, uint64_t seed, ArtCheck hasArt)
    : settings_(std::move(settings)), random_(seed), hasArt_(std::move(hasArt)) {
  if (!settings_) log::warn("house ads: no settings; no ad will load");
}

AdId HouseAds::request(const AdRequest& request, AdListener listener) {
  const AdId id = ++last_;
  Ad ad;
  ad.format = request.format;
  ad.test = !request.testDevice.empty();
  ad.listener = std::move(listener);
  ad.position = request.position;
  // A request made at time 20 with a delay of 1.5 falls due at 21.5. Without settings it is due at
  // once, so the next advance() reports the failure, even with a step of 0.
  ad.due = now_ + (settings_ ? settings_->loadDelaySeconds : 0);
  decide(ad, request);
  ads_.emplace(id, std::move(ad));
  return id;
}

void HouseAds::decide(Ad& ad, const AdRequest& request) {
  if (!settings_) {
    ad.failure = "no settings";
    return;
  }
  const HouseAdUnit* unit = settings_->unitWithId(request.unitId);
  if (!unit || unit->format != request.format) {
    warnOnce("house ads: no ad unit " + request.unitId + " of that format; its requests fail");
    ad.failure = "unknown ad unit";
    return;
  }
  // Both draws are made for every request, so one outcome never shifts the next ones.
  const float fault = random_.range(0.0f, 1.0f), fill = random_.range(0.0f, 1.0f);
  // These pointers reach into settings_, which this object owns and does not change after
  // construction, so an ad can keep one for its whole life.
  std::vector<const HouseCreative*> fitting;
  for (const auto& c : settings_->creatives)
    if (c.format == request.format) fitting.push_back(&c);
  // Drawn before the outcome is known, so a request that then fails uses up as many draws as one
  // that fills.
  const HouseCreative* pick =
      fitting.empty() ? nullptr : fitting[static_cast<size_t>(random_.range(0, static_cast<int>(fitting.size()) - 1))];
  // The first matching reason wins. With failureRate 0.05 and fillRate 0.9, a fault draw of 0.03
  // is a network error whatever the fill draw was, and about 0.95 x 0.9 = 85.5% of requests get as
  // far as the creative checks.
  if (fault < settings_->failureRate) ad.failure = "network error";
  else if (fill >= settings_->fillRate) ad.failure = "no fill";
  else if (!pick) ad.failure = "no creative";
  else if (hasArt_ && !hasArt_(pick->sprite)) {
    warnOnce("house ads: the creative " + pick->name + " has no art (" + pick->sprite + "); it fails to load");
    ad.failure = "creative missing";
  } else {
    ad.creative = pick;
  }
}

bool HouseAds::isLoaded(AdId id) const {
  const auto it = ads_.find(id);
  return it != ads_.end() && it->second.state == State::Loaded;
}

bool HouseAds::show(AdId id) {
  const auto it = ads_.find(id);
  if (it == ads_.end()) return false;
  Ad& ad = it->second;
  // A banner may be shown while it is still loading: only the flag changes, and it appears once
  // loaded.
  if (ad.format == AdFormat::Banner) {
    ad.hidden = false;
    return true;
  }
  if (ad.state != State::Loaded || onScreen_ != 0) return false;
  ad.state = State::OnScreen;
  // Set before Opened goes out, so a listener that tries to show another ad is refused.
  onScreen_ = id;
  report(id, AdEvent{AdEventKind::Opened, 0, {}});
  return true;
}

void HouseAds::hide(AdId id) {
  const auto it = ads_.find(id);
  if (it != ads_.end() && it->second.format == AdFormat::Banner) it->second.hidden = true;
}

void HouseAds::setPosition(AdId id, BannerPosition position) {
  const auto it = ads_.find(id);
  if (it != ads_.end()) it->second.position = position;
}

void HouseAds::release(AdId id) {
  // Frees the screen for the next ad; the released ad reports no Closed.
  if (onScreen_ == id) onScreen_ = 0;
  ads_.erase(id);
}

void HouseAds::advance(double seconds) {
  now_ += std::max(0.0, seconds);
  // Ids are collected first because a listener may release or request ads, which changes ads_
  // during the walk.
  std::vector<AdId> due;
  for (const auto& [id, ad] : ads_)
    if (ad.state == State::Loading && ad.due <= now_) due.push_back(id);
  for (const AdId id : due) finishLoad(id);

  const auto it = ads_.find(onScreen_);
  if (it == ads_.end()) return;
  Ad& ad = it->second;
  ad.elapsed += std::max(0.0, seconds);
  if (ad.format == AdFormat::Rewarded && !ad.rewarded && ad.creative && ad.elapsed >= ad.creative->seconds) {
    // Set before reporting, so the reward is given once per ad. A creative is only ever picked
    // from settings_, so settings_ is present here.
    ad.rewarded = true;
    report(onScreen_, AdEvent{AdEventKind::Rewarded, settings_->rewardAmount, settings_->rewardType});
  }
}

void HouseAds::finishLoad(AdId id) {
  const auto it = ads_.find(id);
  if (it == ads_.end()) return;  // released by an earlier listener
  Ad& ad = it->second;
  if (!ad.failure.empty()) {
    log::debug("house ads: ad ", id, " failed to load: ", ad.failure);
    report(id, AdEvent{AdEventKind::FailedToLoad, 0, ad.failure}, ad.format != AdFormat::Banner);
    return;
  }
  // Set before the event, so the listener can call show() straight from Loaded.
  ad.state = State::Loaded;
  report(id, AdEvent{AdEventKind::Loaded, 0, {}});
}

std::optional<HouseAds::Shown> HouseAds::onScreen() const {
  const auto it = ads_.find(onScreen_);
  if (it == ads_.end()) return std::nullopt;
  return describe(it->first, it->second);
}

void HouseAds::close() {
  if (ads_.count(onScreen_) == 0) return;
  // The id is kept and the screen freed first, so the listener can show the next ad from within
  // Closed.
  const AdId id = onScreen_;
  onScreen_ = 0;
  report(id, AdEvent{AdEventKind::Closed, 0, {}}, true);
}

std::vector<HouseAds::Shown> HouseAds::visibleBanners() const {
  std::vector<Shown> out;
  for (const auto& [id, ad] : ads_)
    if (ad.format == AdFormat::Banner && ad.state == State::Loaded && !ad.hidden) out.push_back(describe(id, ad));
  return out;
}

void HouseAds::click(AdId banner) {
  const auto it = ads_.find(banner);
  if (it != ads_.end() && it->second.format == AdFormat::Banner && it->second.state == State::Loaded)
    report(banner, AdEvent{AdEventKind::Opened, 0, {}});
}

void HouseAds::report(AdId id, AdEvent event, bool last) {
  const auto it = ads_.find(id);
  if (it == ads_.end()) return;
  AdListener listener = it->second.listener;  // the listener may release or request ads
  if (last) ads_.erase(it);
  if (listener) listener(event);
}

// The full text is the key, so each ad unit or creative gets its own single warning.
void HouseAds::warnOnce(const std::string& what) {
  if (warned_.insert(what).second) log::warn(what);
}

HouseAds::Shown HouseAds::describe(AdId id, const Ad& ad) const {
  return {id, ad.format, ad.creative, ad.test, ad.elapsed, ad.rewarded, ad.position};
}

}  // namespace vx::sdk
