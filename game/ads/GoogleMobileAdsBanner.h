#pragma once
// Stand-in for the banner ad wrapper until the ads land: it remembers whether the banner is up.
class GoogleMobileAdsBanner {
 public:
  // The banner of the ad object that lives across scenes; null while there is none.
  static GoogleMobileAdsBanner* instance;

  void showBanner(bool b1) { shown = b1; }
  bool shown = false;
};
