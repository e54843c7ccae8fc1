#pragma once
// Ads of one network: banners, interstitials and rewarded videos. Each request is one ad with
// its own id; what happens to it (loaded or failed, opened, rewarded, closed) comes back on the
// main thread to the listener given with the request. A full-screen ad is shown only once it
// has loaded; a rewarded video reports Rewarded only when it was watched to its end, and an ad
// closed earlier reports Closed alone. The stand-in (NoAds) never loads anything and records
// what it was asked, so the game's "no ad" paths run and can be checked.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded };
// Where a banner sits along the bottom of the screen.
enum class BannerPosition { BottomLeft, Bottom, BottomRight };

struct AdRequest {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::string testDevice;  // this device's test-device id; "" on devices that are not listed
  BannerPosition position = BannerPosition::Bottom;
};

enum class AdEventKind { Loaded, FailedToLoad, Opened, Rewarded, Closed };

struct AdEvent {
  AdEventKind kind = AdEventKind::Loaded;
  double amount = 0;   // Rewarded: the reward the ad unit pays
  std::string detail;  // FailedToLoad: why; Rewarded: the reward's type
};

using AdId = uint64_t;  // 0 is never an ad
using AdListener = std::function<void(const AdEvent&)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // Starts loading an ad; Loaded or FailedToLoad follows, later, on the main thread.
  virtual AdId request(const AdRequest& request, AdListener listener) = 0;
  virtual bool isLoaded(AdId ad) const = 0;
  // A loaded interstitial or video goes on screen (Opened); a banner becomes visible. False
  // when the ad cannot be shown (unknown, not loaded, already shown, another one on screen).
  virtual bool show(AdId ad) = 0;
  // Banners: out of sight, still loaded.
  virtual void hide(AdId ad) = 0;
  virtual void setPosition(AdId ad, BannerPosition position) = 0;
  // Forgets the ad; its listener hears nothing more.
  virtual void release(AdId ad) = 0;
};

// Nothing is ever loaded; a show asks for nothing and calls nothing back.
class NoAds : public AdNetwork {
 public:
  AdId request(const AdRequest& request, AdListener listener) override;
  bool isLoaded(AdId ad) const override;
  bool show(AdId ad) override;
  void hide(AdId ad) override;
  void setPosition(AdId ad, BannerPosition position) override;
  void release(AdId ad) override;

  // The calls made, in order: "request", "isLoaded", "show", ...
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

 private:
  mutable std::vector<std::string> calls_;
  AdId last_ = 0;
};

}  // namespace vx::sdk
