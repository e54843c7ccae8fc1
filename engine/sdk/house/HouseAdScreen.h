#pragma once
// Puts the house-ad network's ads on screen and lets the player use them. A full-screen ad
// (interstitial or video) is drawn over whatever scene is running, on a panel that owns the
// selection: its creative's frames play, a video counts down the seconds to its reward, and
// a close button (mouse, touch, submit on keys or pad, or cancel) closes it. While it is up the
// game's time stands still and its sound is paused; both come back as they were when it
// closes. Banners are drawn at their positions along the bottom, but never over the
// battlefield: where the camera clips the world to a field, a banner moves into the margin
// beside it, shrunk to fit (or is left out when no margin can hold it). Ads from a test device
// say so on their face.
//
// The network's clock runs on wall-clock frame time, so a paused game does not stop an ad.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/Rect.h"
#include "engine/sdk/HouseAds.h"

namespace vx {

class Label;
class Image;
class Object;
class World;

struct HouseAdStyle {
  std::string buttonSprite = "ui_button";
  Vec2 bannerSize{320, 50};  // reference pixels (the screen's height is 720 of them)
  float bannerMargin = 5;
  int canvasOrder = 1000;    // above every screen of the game
};

// Where a banner goes on a screen of `screen` pixels: its position's place along the bottom,
// or, when that would cover `field`, the margin beside the field (BottomLeft and Bottom take
// the left one, Bottom the wider one, BottomRight the right one), shrunk to the margin's
// width. Nothing when the margin is too narrow to show it at a quarter of its size.
std::optional<Rect> placeBanner(sdk::BannerPosition position, Vec2 screen, Vec2 size, float margin,
                                std::optional<Rect> field);

class HouseAdScreen : public Service {
 public:
  HouseAdScreen(World& world, sdk::HouseAds& ads, HouseAdStyle style = {});

  ServicePhase phase() const override { return ServicePhase::Ads; }
  void beginFrame(World& world) override;
  void lateFrame(World& world) override;

  // The panel of the full-screen ad while one is up (tests and tools look at it).
  Object* panel() const { return panel_.get(); }
  Object* closeButton() const { return close_.get(); }
  // The banner object drawn for an ad, or nullptr.
  Object* bannerOf(sdk::AdId ad) const;

 private:
  void open(World& world, const sdk::HouseAds::Shown& shown);
  void shut(World& world);
  void refreshPanel(const sdk::HouseAds::Shown& shown);
  void syncBanners(World& world);
  Object* makeBanner(World& world, const sdk::HouseAds::Shown& banner);
  Object* canvas(World& world, Ref<Object>& slot, const char* name, int order);

  World& world_;
  sdk::HouseAds& ads_;
  HouseAdStyle style_;
  Ref<Object> overlayCanvas_, bannerCanvas_, panel_, close_, selectedBefore_;
  Ref<Image> creative_;
  Ref<Label> countdown_, closeLabel_;
  sdk::AdId panelAd_ = 0;
  float scaleBefore_ = 1;
  bool soundWasPaused_ = false;
  std::map<sdk::AdId, Ref<Object>> banners_;
};

}  // namespace vx
