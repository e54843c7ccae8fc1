#pragma once
// The house-ad network: our own creatives, served on this device with the timing and the
// outcomes of a real network. A request loads after the settings' delay, then fails or fills
// by their rates (drawn from its own seeded random source, so a seed gives the same outcomes);
// requests for an unknown ad unit, or whose creative has no art, fail. Its clock is advance():
// the game feeds it wall-clock frame time, tests feed it what they like.
//
// One full-screen ad (interstitial or video) is on screen at a time, until the viewer closes
// it; a video reports Rewarded once it has run its length, and a video closed before that
// reports only Closed. A full-screen ad is spent once it closes (or fails) and is forgotten
// after its last event. Banners stay until released; a banner shows once loaded unless hidden.
// Drawing is not done here: a presenter reads onScreen() and visibleBanners() and calls
// close() and click().
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/HouseAdSettings.h"

namespace vx::sdk {

class HouseAds : public AdNetwork {
 public:
  // Whether the sprite of a creative can be drawn.
  using ArtCheck = std::function<bool(std::string_view sprite)>;

  // No settings (their file is missing or broken): every request fails to load. No art
  // check: every creative counts as drawable.
  HouseAds(std::optional<HouseAdSettings> settings, uint64_t seed, ArtCheck hasArt = {});
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  AdId request(const AdRequest& request, AdListener listener) override;
  bool isLoaded(AdId ad) const override;
  bool show(AdId ad) override;
  void hide(AdId ad) override;
  void setPosition(AdId ad, BannerPosition position) override;
  void release(AdId ad) override;

  // The clock: seconds of wall-clock time since the last call.
  void advance(double seconds);
  double now() const { return now_; }

  struct Shown {
    AdId id = 0;
    AdFormat format = AdFormat::Interstitial;
    const HouseCreative* creative = nullptr;
    bool test = false;          // requested from a test device: the creative says so
    double elapsed = 0;         // seconds on screen
    bool watched = false;       // a video that has run its length
    BannerPosition position = BannerPosition::Bottom;  // banners
    // A video's seconds still to watch (0 once watched; 0 for other ads).
    double remaining() const;
  };
  // The full-screen ad on screen, if any.
  std::optional<Shown> onScreen() const;
  // The viewer closes the full-screen ad on screen.
  void close();
  // Banners loaded and not hidden, in request order.
  std::vector<Shown> visibleBanners() const;
  // The viewer taps a banner: it reports Opened.
  void click(AdId banner);

  const std::optional<HouseAdSettings>& settings() const { return settings_; }

 private:
  enum class State { Loading, Loaded, OnScreen };
  struct Ad {
    AdFormat format = AdFormat::Interstitial;
    bool test = false;
    AdListener listener;
    State state = State::Loading;
    double due = 0;
    const HouseCreative* creative = nullptr;
    std::string failure;  // set when the load is to fail
    bool hidden = false;
    BannerPosition position = BannerPosition::Bottom;
    double elapsed = 0;
    bool rewarded = false;
  };
  // Decides, at request time, what the load will give.
  void decide(Ad& ad, const AdRequest& request);
  void finishLoad(AdId id);
  // Reports to the ad's listener; `last` forgets the ad first (the listener may ask again).
  void report(AdId id, AdEvent event, bool last = false);
  void warnOnce(const std::string& what);
  Shown describe(AdId id, const Ad& ad) const;

  std::optional<HouseAdSettings> settings_;
  Random random_;
  ArtCheck hasArt_;
  std::map<AdId, Ad> ads_;
  AdId last_ = 0;
  AdId onScreen_ = 0;
  double now_ = 0;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace vx::sdk
