/*
 * Keeps the objects on screen in step with what HouseAds reports. beginFrame() moves the ads'
 * clock on and turns cancel or submit into a request to close; lateFrame() compares the reported
 * ads with the drawn ones and opens, refreshes or shuts the panel and the banners to match. Button
 * handlers only call back into HouseAds, and the drawn objects follow at a later lateFrame().
 * panelAd_ ties it together: 0 means no panel is up, and while it is set the time scale, sound
 * state and selection saved by open() are waiting for shut() to put them back.
 */
#include "engine/sdk/house/HouseAdScreen.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace vx {
namespace {

using nlohmann::json;

json label(const std::string& name, json rect, const std::string& text, float size, const char* align,
           json color = {1, 1, 1, 1}) {
  return {{"name", name}, {"rect", std::move(rect)},
          {"label", {{"text", text}, {"size", size}, {"align", align}, {"color", std::move(color)}}}};
}

json box(const std::string& name, json rect, json color, json children = json::array()) {
  return {{"name", name}, {"rect", std::move(rect)}, {"image", {{"color", std::move(color)}}}, {"children", std::move(children)}};
}

// Anchor and pivot are the same point, so the offset counts from that corner or edge to the
// matching one of the box: (1, 0) with offset (-20, 20) sits 20 units in from the top right.
json corner(float ax, float ay, float x, float y, float w, float h) {
  return {{"anchor", {ax, ay}}, {"pivot", {ax, ay}}, {"offset", {x, y}}, {"size", {w, h}}};
}

const char* kTestAd = "TEST AD - house ad served to a test device";

// The full-screen panel: the creative, its words in a strip along the bottom, the countdown
// and the test mark at the top, and the close button.
json panelTable(const sdk::HouseAds::Shown& shown, const HouseAdStyle& style) {
  // The creative must not be null here; lateFrame() and syncBanners() check it before they build
  // anything.
  const sdk::HouseCreative& c = *shown.creative;
  json strip = box("Strip", corner(0.5f, 1, 0, 0, 1280, 150), {0, 0, 0, 0.6},
                   {label("Headline", corner(0.5f, 0, 0, 14, 1200, 56), c.headline, 40, "center", {1, 0.86, 0.3, 1}),
                    label("Text", corner(0.5f, 0, 0, 76, 1200, 56), c.text, 26, "center")});
  json children = {{{"name", "Creative"}, {"rect", {{"stretch", 0}}}, {"image", {{"sprite", c.sprite}}}}, strip,
                   box("CountdownBox", corner(0, 0, 20, 20, 430, 56), {0, 0, 0, 0.6},
                       {label("Countdown", {{"stretch", 8}}, "", 28, "left")}),
                   {{"name", "HouseAdClose"},
                    {"rect", corner(1, 0, -20, 20, 170, 56)},
                    {"image", {{"sprite", style.buttonSprite}}},
                    {"button", {{"onClick", "Close"}}},
                    {"children", {label("Text", {{"stretch", 6}}, "CLOSE  X", 26, "center")}}}};
  if (shown.test)
    children.push_back(box("TestMark", corner(0.5f, 0, 0, 90, 760, 48), {0.75, 0.1, 0.1, 0.9},
                           {label("Text", {{"stretch", 4}}, kTestAd, 26, "center", {1, 1, 0.6, 1})}));
  return {{"root",
           {{"name", "HouseAdOverlay"},
            {"canvas", {{"reference", {1280, 720}}, {"order", style.canvasOrder}}},
            {"children",
             {{{"name", "HouseAdPanel"},
               {"rect", {{"stretch", 0}}},
               {"image", {{"color", {0, 0, 0, 1}}}},
               {"focus", {{"first", "HouseAdClose"}}},
               {"children", children}}}}}}};
}

// A banner: the creative stretched over it, its headline, the test mark, and a tap anywhere.
json bannerTable(const sdk::HouseAds::Shown& shown) {
  const sdk::HouseCreative& c = *shown.creative;
  // The art keeps to the left 44 per cent; the words take the rest.
  json words = {{"anchorMin", {0.44, 0}}, {"anchorMax", {1, 1}}, {"size", {-8, -4}}};
  json children = {label("Headline", words, c.headline, 13, "center", {1, 1, 1, 1})};
  if (shown.test) children.push_back(label("TestMark", words, "TEST AD", 10, "top", {1, 1, 0.4, 1}));
  // The rect is anchored at the top left and its size is provisional: syncBanners() writes the
  // position and size from placeBanner() straight into it.
  return {{"root",
           {{"name", "HouseBanner"},
            {"rect", corner(0, 0, 0, 0, 320, 50)},
            {"image", {{"sprite", c.sprite}}},
            {"button", {{"onClick", "Tap"}}},
            {"children", children}}}};
}

}  // namespace

// Example on 1280 x 720 with a 320 x 50 banner, margin 5, at Bottom: the plain place is (480,
// 665). A field from x 300 to 1100 down to the bottom edge covers it, leaving 300 on the left and
// 180 on the right. The left is wider, the scale is (300 - 10) / 320 = 0.906, and the banner
// becomes 290 x 45.3 at (5, 669.7).
std::optional<Rect> placeBanner(sdk::BannerPosition position, Vec2 screen, Vec2 size, float margin,
                                std::optional<Rect> field) {
  const auto along = [&](float left, float width, Vec2 s) {
    switch (position) {
      case sdk::BannerPosition::BottomLeft: return left + margin;
      case sdk::BannerPosition::BottomRight: return left + width - s.x - margin;
      case sdk::BannerPosition::Bottom: break;
    }
    return left + (width - s.x) / 2;
  };
  const Rect plain(along(0, screen.x, size), screen.y - size.y - margin, size.x, size.y);
  // A field that leaves the plain place free changes nothing, whatever the width beside it.
  if (!field || !plain.overlaps(*field)) return plain;
  const float leftWidth = field->left(), rightWidth = screen.x - field->right();
  // The half pixel settles near ties to the left, so rounding in a centred field cannot make the
  // banner change sides.
  const bool left = position == sdk::BannerPosition::BottomLeft ||
                    (position == sdk::BannerPosition::Bottom && leftWidth + 0.5f >= rightWidth);
  const float sideX = left ? 0 : field->right(), sideWidth = left ? leftWidth : rightWidth;
  const float scale = std::min(1.0f, (sideWidth - 2 * margin) / size.x);
  // Also catches a margin narrower than its own spacing, where the scale is negative. At width 320
  // and margin 5 the side needs at least 90 pixels: (90 - 10) / 320 = 0.25.
  if (scale < 0.25f) return std::nullopt;
  const Vec2 fitted{size.x * scale, size.y * scale};
  return Rect(sideX + (sideWidth - fitted.x) / 2, screen.y - fitted.y - margin, fitted.x, fitted.y);
}

// World and ads are kept as references, so both must outlive this screen.
HouseAdScreen::HouseAdScreen(World& world, sdk::HouseAds& ads, HouseAdStyle style)
    : world_(world), ads_(ads), style_(std::move(style)) {
  // Made first, so their frame starts come before this one's: the input of the frame is in
  // when it is held back.
  world.service<Input>();
  world.service<UiSystem>();
}

void HouseAdScreen::beginFrame(World& world) {
  ads_.advance(world.time().unscaledDeltaTime);
  // The keys and pads are the ad's while it is up: back or submit close it (its close button
  // is its only control), and the screens beneath see nothing pushed.
  auto& input = world.service<Input>();
  // Lifted every frame and set again only while a panel is up, so the hold ends by itself on the
  // first frame after shut().
  input.setHeldBack(false);
  if (panelAd_ == 0) return;
  UiActions& actions = world.service<UiSystem>().actions();
  // Read before the actions are silenced and the input is held back, because these presses are the
  // ad's own.
  const bool close = actions.pressed(UiAction::Cancel) || actions.pressed(UiAction::Submit);
  actions.silence();
  input.setHeldBack(true);
  if (close) ads_.close();
}

void HouseAdScreen::lateFrame(World& world) {
  const auto shown = ads_.onScreen();
  // Shutting comes before opening so that one ad can follow another within a frame: shut()
  // restores the game's time scale, and open() then saves that value and not the ad's 0.
  if (panelAd_ != 0 && (!shown || shown->id != panelAd_)) shut(world);
  // An ad without a creative is not drawn, and the game keeps running.
  if (shown && panelAd_ == 0 && shown->creative) open(world, *shown);
  if (panelAd_ != 0) {
    if (world.time().timeScale != 0) {  // the game asked for its time while the ad is up
      // open() has already set 0, so any other value was set since. It replaces the saved one, to
      // take effect at shut(), and time is stopped again.
      scaleBefore_ = world.time().timeScale;
      world.setTimeScale(0);
    }
    if (shown) refreshPanel(*shown);
  }
  syncBanners(world);
}

void HouseAdScreen::open(World& world, const sdk::HouseAds::Shown& shown) {
  // The click only tells HouseAds. The panel goes in lateFrame(), once the ad is no longer
  // reported, so this class does not destroy the button inside its own handler.
  const UiHandlers handlers{{"Close", [this](const std::string&) { ads_.close(); }}};
  Object* root = UiLayout(panelTable(shown, style_), "house ad").build(world, nullptr, handlers);
  // Nothing has been saved or paused yet, so a failed build leaves the game as it was; panelAd_
  // stays 0 and the next lateFrame() tries again.
  if (!root) return;
  world.keepAcrossScenes(root);
  overlayCanvas_ = root;
  panel_ = UiLayout::find(root, "HouseAdPanel");
  close_ = UiLayout::find(root, "HouseAdClose");
  Object* creative = UiLayout::find(root, "Creative");
  creative_ = creative ? creative->get<Image>() : nullptr;
  Object* countdown = UiLayout::find(root, "Countdown");
  countdown_ = countdown ? countdown->get<Label>() : nullptr;
  // Searched from the close button, since the strip and the test mark have a child named "Text"
  // too.
  Object* caption = close_ ? UiLayout::find(close_.get(), "Text") : nullptr;
  closeLabel_ = caption ? caption->get<Label>() : nullptr;
  panelAd_ = shown.id;
  // Saved before it is overwritten, so a game that was already paused at 0 goes back to 0. The
  // sound state below is kept the same way.
  scaleBefore_ = world.time().timeScale;
  world.setTimeScale(0);
  if (auto* audio = world.findService<Audio>()) {
    soundWasPaused_ = audio->paused();
    audio->setPaused(true);
  }
  auto& ui = world.service<UiSystem>();
  // Must be read before the close button takes the selection.
  selectedBefore_ = ui.selected();
  ui.select(close_.get());
  refreshPanel(shown);
}

void HouseAdScreen::shut(World& world) {
  if (Object* root = overlayCanvas_.get()) {
    root->setActive(false);
    world.destroy(root);
  }
  overlayCanvas_ = panel_ = close_ = nullptr;
  // The screen beneath gets its selection back (a scene loaded meanwhile brings its own).
  if (Object* before = selectedBefore_.get()) world.service<UiSystem>().select(before);
  selectedBefore_ = nullptr;
  panelAd_ = 0;
  world.setTimeScale(scaleBefore_);
  if (auto* audio = world.findService<Audio>()) audio->setPaused(soundWasPaused_);
}

void HouseAdScreen::refreshPanel(const sdk::HouseAds::Shown& shown) {
  if (Image* image = creative_.get()) {
    const SpriteSheet* sheet = world_.service<SpriteLibrary>().find(shown.creative->sprite);
    const int frames = sheet ? std::max(1, sheet->frames) : 1;
    const float fps = sheet && sheet->fps > 0 ? sheet->fps : 0;
    // The frame follows from the elapsed time, so a slow game frame skips pictures and does not
    // slow the ad: 1.3 s at 12 fps is picture 15, and with 8 frames that shows frame 7. Without a
    // sheet this is 0 % 1, frame 0.
    image->setFrame(static_cast<int>(std::floor(shown.elapsed * fps)) % frames);
  }
  std::string text;
  // Other formats leave the text empty, which hides the countdown box below. Seconds are rounded
  // up: 4.2 left reads "5 s", and 0 is not shown while time remains.
  if (shown.format == sdk::AdFormat::Rewarded)
    text = shown.watched ? "Reward earned - close when ready"
                         : "Reward in " + std::to_string(static_cast<int>(std::ceil(shown.remaining()))) + " s";
  if (Label* l = countdown_.get()) l->setText(text);
  // The label's parent is the dark box behind it, so both disappear together.
  if (Object* box = countdown_ ? countdown_->object().parent() : nullptr) box->setActive(!text.empty());
  if (Label* l = closeLabel_.get())
    l->setText(shown.format == sdk::AdFormat::Rewarded && !shown.watched ? "SKIP  X" : "CLOSE  X");
}

Object* HouseAdScreen::bannerOf(sdk::AdId ad) const {
  // Looked up with find(), since operator[] would add an empty entry for an unknown ad.
  const auto it = banners_.find(ad);
  return it == banners_.end() ? nullptr : it->second.get();
}

Object* HouseAdScreen::canvas(World& world, Ref<Object>& slot, const char* name, int order) {
  if (!slot) {
    Object* o = world.create(name);
    auto* c = o->add<Canvas>();
    // One layout unit is one screen pixel here, so the result of placeBanner() can be used as it
    // is; syncBanners() does the scaling to the screen's height itself.
    c->setScaling(Canvas::Scaling::ConstantPixels);
    c->setSortingOrder(order);
    world.keepAcrossScenes(o);
    slot = o;
  }
  return slot.get();
}

void HouseAdScreen::syncBanners(World& world) {
  const auto visible = ads_.visibleBanners();
  // Drops ads that are no longer visible, and also entries whose object has gone; if such an ad is
  // still visible it is made anew below. This runs before the early return, so the last banner is
  // removed too.
  for (auto it = banners_.begin(); it != banners_.end();) {
    const bool still = std::any_of(visible.begin(), visible.end(), [&](const auto& b) { return b.id == it->first; });
    if (still && it->second) {
      ++it;
      continue;
    }
    if (Object* o = it->second.get()) world.destroy(o);
    it = banners_.erase(it);
  }
  if (visible.empty()) return;
  const Vec2 screen = world.service<UiSystem>().screenSize();
  // Style sizes count 720 to the screen's height: at 1440 the scale is 2 and a 320 x 50 banner
  // covers 640 x 100 pixels.
  const float scale = screen.y / 720;
  std::optional<Rect> field;
  if (Camera* camera = Camera::main(world)) field = camera->worldClipOnScreen();
  for (const auto& banner : visible) {
    if (!banner.creative) continue;
    Object* o = bannerOf(banner.id);
    if (!o) o = makeBanner(world, banner);
    if (!o) continue;
    const auto at = placeBanner(banner.position, screen, style_.bannerSize * scale, style_.bannerMargin * scale, field);
    // A banner with no room is hidden but kept, and shows again once a later frame finds a place
    // for it.
    o->setActive(at.has_value());
    if (!at) continue;
    auto* rect = o->get<RectLayout>();
    rect->setOffset({at->x, at->y});
    rect->setSize({at->w, at->h});
  }
}

Object* HouseAdScreen::makeBanner(World& world, const sdk::HouseAds::Shown& banner) {
  // One below the panel's order, so a full-screen ad covers the banners.
  Object* parent = canvas(world, bannerCanvas_, "HouseBanners", style_.canvasOrder - 1);
  // Copied because the handler outlives the list that `banner` refers into.
  const sdk::AdId id = banner.id;
  const UiHandlers handlers{{"Tap", [this, id](const std::string&) { ads_.click(id); }}};
  Object* o = UiLayout(bannerTable(banner), "house banner").build(world, parent, handlers);
  if (!o) return nullptr;
  // Stored only after a successful build; a failed one is tried again on the next frame.
  banners_[id] = o;
  return o;
}

}  // namespace vx
