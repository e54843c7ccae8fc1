#pragma once
// Ads of one network: rewarded videos and interstitials. A video or interstitial is shown only
// when the network says one is loaded; its result comes back on the main thread through the
// callback given with the show. The stand-in (NoAds) never has one loaded and records what it
// was asked, so the game's "no ad" paths run and can be checked.
#include <functional>
#include <string>
#include <vector>

namespace vx::sdk {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual bool isRewardedLoaded() = 0;
  // `done(completed)`: true when the video was watched to the end.
  virtual void showRewarded(std::function<void(bool completed)> done) = 0;
  virtual bool isInterstitialLoaded() = 0;
  virtual void showInterstitial(std::function<void()> closed) = 0;
};

// Nothing is ever loaded; a show asks for nothing and calls nothing back.
class NoAds : public AdNetwork {
 public:
  bool isRewardedLoaded() override;
  void showRewarded(std::function<void(bool)> done) override;
  bool isInterstitialLoaded() override;
  void showInterstitial(std::function<void()> closed) override;

  // The calls made, in order: "isRewardedLoaded", "showRewarded", ...
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace vx::sdk
