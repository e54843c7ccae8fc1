#pragma once
// Drives the small ad plugin: here the same house network, with the plugin's own banner and
// interstitial units (bannerId, videoId). A scene behaviour that lives across scenes once it
// starts; only scene buttons call it.
#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/Ads.h"

namespace vx {
class Context;
}

class AdManager : public vx::Behaviour {
 public:
  static inline AdManager* Instance = nullptr;

  std::string bannerId, videoId;

  // A standard banner at the bottom centre, margin 5, named "defaultBanner".
  void ShowBanner();
  // Shows the plugin's interstitial if it is ready.
  void ShowVideo();

  void onStart() override;
  void onDestroy() override;

 private:
  void LoadInterstitial();
  vx::sdk::AdId banner_ = 0, interstitial_ = 0;
};

// The run's ad helpers.
class AdUtil {
 public:
  // Reads the int key (default 0), sets the user property of that name to it, stores it + 1
  // and returns the old value.
  static int UpdateIntProp(vx::Context& context, const std::string& key);
};
