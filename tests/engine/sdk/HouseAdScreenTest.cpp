/*
 * Checks where banners are put, how a full-screen ad takes over a running world and gives it back,
 * and when house ads built from a content folder load or fail. The placement cases call
 * placeBanner directly. The screen tests share one HouseAds between the test, which requests,
 * shows and closes, and a HouseAdScreen service in the world, which follows it as frames are
 * stepped, so a change made on the ads is looked for after a step. The folder tests write real
 * files, build the ads from them and read the answer from the request's listener.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/sdk/house/HouseAdScreen.h"
#include "engine/sdk/house/HouseAdSetup.h"

namespace vx {
namespace {

using sdk::AdEventKind;
using sdk::AdFormat;
using sdk::BannerPosition;

// With a gap of 5 the bottom row starts at y = 720 - 50 - 5 = 665, and x is 5, (1280 - 320) / 2 =
// 480 or 1280 - 320 - 5 = 955. A field that ends at 600 leaves that row free, so the banner stays
// there although a field is given.
TEST(PlaceBanner, AlongTheBottomUnlessThatCoversTheFieldThenInTheMarginBesideIt) {
  const Vec2 screen{1280, 720}, size{320, 50};
  // It spans x from 293 to 987, so each margin leaves 293 - 2 * 5 = 283 pixels. The 320 wide
  // banner shrinks to that and keeps its shape: 50 * 283 / 320 = 44.21875 high, top at 720 - 5 -
  // 44.21875 = 670.78125. On the right it starts at 987 + 5 = 992.
  const Rect field(293, 13, 694, 694);  // a square battlefield with side margins of 293 pixels
  const struct {
    const char* what;
    BannerPosition position;
    std::optional<Rect> field;
    // Empty means the banner is not placed: a field from 40 to 1240 leaves 40 pixels a side, 30
    // after the gaps. With the field from 400 to 1094 the left margin is the wider, 400 against
    // 186, and the banner is centred in it at (400 - 320) / 2 = 40.
    std::optional<Rect> at;
  } cases[] = {
      {"no field: bottom left", BannerPosition::BottomLeft, std::nullopt, Rect(5, 665, 320, 50)},
      {"no field: bottom", BannerPosition::Bottom, std::nullopt, Rect(480, 665, 320, 50)},
      {"no field: bottom right", BannerPosition::BottomRight, std::nullopt, Rect(955, 665, 320, 50)},
      {"field above the banner's row", BannerPosition::Bottom, Rect(293, 0, 694, 600), Rect(480, 665, 320, 50)},
      {"left margin, shrunk", BannerPosition::BottomLeft, field, Rect(5, 670.78125f, 283, 44.21875f)},
      {"bottom takes the wider margin, never grown", BannerPosition::Bottom, Rect(400, 13, 694, 694), Rect(40, 665, 320, 50)},
      {"right margin", BannerPosition::BottomRight, field, Rect(992, 670.78125f, 283, 44.21875f)},
      {"no margin to speak of", BannerPosition::Bottom, Rect(40, 0, 1200, 720), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto at = placeBanner(c.position, screen, size, 5, c.field);
    // Once both sides agree on whether there is a place, the reads of at and c.at below have a
    // value behind them.
    ASSERT_EQ(at.has_value(), c.at.has_value()) << c.what;
    if (!at) continue;
    EXPECT_NEAR(at->x, c.at->x, 0.01) << c.what;
    EXPECT_NEAR(at->y, c.at->y, 0.01) << c.what;
    EXPECT_NEAR(at->w, c.at->w, 0.01) << c.what;
    EXPECT_NEAR(at->h, c.at->h, 0.01) << c.what;
    if (c.field) {
      EXPECT_FALSE(at->overlaps(*c.field)) << c.what;
    }
  }
}

sdk::HouseAdSettings settings() {
  auto s = sdk::HouseAdSettings::parse(nlohmann::json::parse(R"({
    "adUnits": {"B": {"id": "b", "format": "banner"}, "I": {"id": "i", "format": "interstitial"},
                "V": {"id": "v", "format": "rewarded"}},
    "creatives": [{"name": "b", "format": "banner", "sprite": "ad_b", "headline": "Banner words"},
                  {"name": "i", "format": "interstitial", "sprite": "ad_i", "headline": "Inter"},
                  {"name": "v", "format": "rewarded", "sprite": "ad_v", "seconds": 5, "headline": "Video"}]})"),
                                        "test");
  // With no delay a request is answered in the first frame after it, which requestShown relies on
  // when it steps a single frame before show.
  s.loadDelaySeconds = 0;
  return s;
}

// The member order matters. The screen is built from the world and the ads, so both come before
// it, and since members are destroyed in reverse, the world that owns the screen goes before the
// ads the screen refers to.
struct HouseAdScreenTest : ::testing::Test {
  sdk::HouseAds ads{settings(), 1};
  World world;
  HouseAdScreen& screen = world.addService(std::make_unique<HouseAdScreen>(world, ads));
  std::vector<AdEventKind> heard;

  // Takes an ad from request to screen in two frames: the first delivers Loaded, the second lets
  // the screen build what it shows. A banner needs no show call, as it appears once loaded. The id
  // comes back so that a test can hide the ad or find its banner.
  sdk::AdId requestShown(AdFormat format, const char* unit, const char* device = "") {
    sdk::AdRequest r;
    r.format = format;
    r.unitId = unit;
    r.testDevice = device;
    const sdk::AdId id = ads.request(r, [this](const sdk::AdEvent& e) { heard.push_back(e.kind); });
    world.stepFrames(1);
    if (format != AdFormat::Banner) {
      EXPECT_TRUE(ads.show(id));
    }
    world.stepFrames(1);
    return id;
  }
  std::string text(const char* name) {
    Object* o = screen.panel() ? UiLayout::find(screen.panel(), name) : nullptr;
    Label* l = o ? o->get<Label>() : nullptr;
    return l && o->activeInHierarchy() ? l->text() : "<none>";
  }
  // Press and release go into separate frames, so the press is seen as one and the key is up again
  // for the next tap. A tap therefore costs two frames.
  void tap(Key key) {
    world.service<Input>().queue(InputEvent::keyDown(key));
    world.stepFrames(1);
    world.service<Input>().queue(InputEvent::keyUp(key));
    world.stepFrames(1);
  }
};

TEST_F(HouseAdScreenTest, AFullScreenAdStopsTimeAndSoundUntilItClosesThenBothComeBackAsTheyWere) {
  // Half speed differs from both the ad's 0 and the plain 1, so the last check shows that the old
  // value was put back and not just some default.
  world.setTimeScale(0.5f);
  world.service<Audio>();
  requestShown(AdFormat::Interstitial, "i");
  ASSERT_NE(screen.panel(), nullptr);
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(world.service<Audio>().paused());
  const double before = world.time().time;
  world.stepFrames(30);
  EXPECT_EQ(world.time().time, before);
  // The close button must be selected without further input, or the Enter below would have nothing
  // to submit.
  EXPECT_EQ(world.service<UiSystem>().selected(), screen.closeButton());
  tap(Key::Enter);  // submit on the selected close button
  EXPECT_EQ(screen.panel(), nullptr);
  EXPECT_EQ(world.time().timeScale, 0.5f);
  EXPECT_FALSE(world.service<Audio>().paused());
  EXPECT_EQ(heard, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Closed}));
}

// While the ad is up, a new time scale is held back and not lost: the scale still reads 0 a frame
// later, and the requested 1 takes effect once the ad has closed.
TEST_F(HouseAdScreenTest, TheGameAskingForItsTimeDuringTheAdGetsItOnlyAfterwards) {
  requestShown(AdFormat::Interstitial, "i");
  world.setTimeScale(1);  // a screen beneath resumes its game
  world.stepFrames(1);
  EXPECT_EQ(world.time().timeScale, 0);
  ads.close();
  world.stepFrames(1);
  EXPECT_EQ(world.time().timeScale, 1);
}

// Frames last a thirtieth of a second, so 31 of them take just over one second off the five and
// the label reads 4. The video is cancelled with time left, so no Rewarded event comes between
// Opened and Closed.
TEST_F(HouseAdScreenTest, AVideoCountsDownOnWallClockTimeAndCancelBeforeTheEndSkipsIt) {
  requestShown(AdFormat::Rewarded, "v");
  EXPECT_EQ(text("Countdown"), "Reward in 5 s");
  world.stepFrames(31);  // the game's time stands still; the ad's runs on
  EXPECT_EQ(text("Countdown"), "Reward in 4 s");
  tap(Key::Escape);
  EXPECT_EQ(screen.panel(), nullptr);
  EXPECT_EQ(heard, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Closed}));
}

TEST_F(HouseAdScreenTest, AVideoWatchedToTheEndSaysSoAndPays) {
  requestShown(AdFormat::Rewarded, "v");
  // Five seconds are 150 frames; the extra one makes sure the end is passed even if the summed
  // frame times fall a hair short. The panel stays up afterwards, and Closed comes with the
  // viewer's Enter.
  world.stepFrames(5 * 30 + 1);
  EXPECT_EQ(text("Countdown"), "Reward earned - close when ready");
  ASSERT_NE(screen.closeButton(), nullptr);
  tap(Key::Enter);
  EXPECT_EQ(heard, (std::vector<AdEventKind>{AdEventKind::Loaded, AdEventKind::Opened, AdEventKind::Rewarded,
                                             AdEventKind::Closed}));
}

// A screen beneath that would go back on Escape, or on the pad's back button.
struct GoesBack : Behaviour {
  // Counts frames, not signals: Escape may also register as cancel, but the joined condition adds
  // one for that frame, which is why a single tap is expected to give exactly 1.
  int seen = 0;
  void onUpdate() override {
    auto& input = world().service<Input>();
    if (input.pressed(Key::Escape) || input.pressed(JoystickButton{kAnyJoystick, pad::BackButton}) ||
        world().service<UiSystem>().cancelPressed())
      ++seen;
  }
};

TEST_F(HouseAdScreenTest, TheKeysThatCloseAnAdNeverReachTheScreenBeneath) {
  auto* beneath = world.create("Screen")->add<GoesBack>();
  // The pad joins before its button is used, and under the same id, 1, that the button events
  // carry.
  world.service<Input>().queue(InputEvent::connect(1, "Pad"));
  requestShown(AdFormat::Interstitial, "i");
  tap(Key::Escape);
  EXPECT_EQ(screen.panel(), nullptr);
  requestShown(AdFormat::Rewarded, "v");
  world.service<Input>().queue(InputEvent::buttonDown(1, pad::BackButton));
  world.stepFrames(1);
  world.service<Input>().queue(InputEvent::buttonUp(1, pad::BackButton));
  world.stepFrames(1);
  EXPECT_EQ(screen.panel(), nullptr);
  // Read after the closing presses and their releases, so it also covers the frame in which the ad
  // goes away, when a press could slip through to the screen below.
  EXPECT_EQ(beneath->seen, 0);
  tap(Key::Escape);  // with no ad up, the screen has its keys again
  EXPECT_EQ(beneath->seen, 1);
}

TEST_F(HouseAdScreenTest, ATestDevicesAdSaysSoOnItsFace) {
  requestShown(AdFormat::Interstitial, "i", "TESTDEVICE");
  Object* mark = UiLayout::find(screen.panel(), "TestMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_NE(UiLayout::find(mark, "Text")->get<Label>()->text().find("TEST AD"), std::string::npos);
  ads.close();
  // The frame lets the first panel go before the next ad is asked for. The second request names no
  // device, so a mark found then would be left over from the first.
  world.stepFrames(1);
  requestShown(AdFormat::Interstitial, "i");
  EXPECT_EQ(UiLayout::find(screen.panel(), "TestMark"), nullptr);
}

TEST_F(HouseAdScreenTest, ABannerTakesTheMarginBesideTheBattlefieldAndLeavesWhenHidden) {
  Object* cam = world.create("Camera");
  auto* camera = cam->add<Camera>();
  // Half a height of 5 at 16:9 is about 8.89 units of half width, so the field from -5 to 5 leaves
  // about 3.89 units on either side. It fills the full height, so a banner along the bottom centre
  // would cover it.
  camera->setHalfHeight(5);
  camera->clipWorldTo({-5, -5}, {5, 5});  // a square field in the middle of a 16:9 screen
  const sdk::AdId id = requestShown(AdFormat::Banner, "b");
  Object* banner = screen.bannerOf(id);
  ASSERT_NE(banner, nullptr);
  const Rect at = banner->get<RectLayout>()->rect();
  EXPECT_FALSE(at.overlaps(*camera->worldClipOnScreen()));
  EXPECT_LT(at.right(), camera->worldClipOnScreen()->left());
  ads.hide(id);
  world.stepFrames(1);
  EXPECT_EQ(screen.bannerOf(id), nullptr);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

using sdk::AdEventKind;
using sdk::AdFormat;

// A content folder of its own: the settings table (or not) and the art manifest with one file.
struct HouseAdFolder : ::testing::Test {
  // One folder a test: CTest runs them side by side.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("vx_house_ads_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Points at root only after SetUp has made the folders and files, so a test that needs a
  // settings table writes it before calling makeHouseAds.
  Assets assets;
  std::vector<std::string> warnings;

  void SetUp() override {
    // Clears what an interrupted earlier run of the same test may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "values");
    std::filesystem::create_directories(root / "sprites");
    // The manifest lists two pictures but only ad_i.png is written, so ad_v is known by name and
    // has no file. The text inside ad_i.png is no image; the file just has to exist.
    write("sprites/sprites.json",
          R"({"sprites": {"ad_i": {"file": "ad_i.png"}, "ad_v": {"file": "ad_v.png"}}})");
    write("sprites/ad_i.png", "not looked at");
    assets.setRoot(root);
    log::setSink([this](log::Level level, std::string_view line) {
      if (level >= log::Level::Warn) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink is shared by the whole process and its lambda holds this fixture, so it must be
    // taken out before the fixture is destroyed.
    log::setSink({});
    std::filesystem::remove_all(root);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
  // Returns "loaded" or the failure's detail. Advancing by 5 goes well past the one second delay
  // in the settings used here, so the answer arrives while the local string the listener writes to
  // still exists.
  std::string outcome(sdk::HouseAds& ads, AdFormat format, const char* unit) {
    sdk::AdRequest r;
    r.format = format;
    r.unitId = unit;
    std::string heard;
    ads.request(r, [&](const sdk::AdEvent& e) { heard = e.kind == AdEventKind::Loaded ? "loaded" : e.detail; });
    ads.advance(5);
    return heard;
  }
};

// The missing file is not an error for makeHouseAds: it still returns ads, and each request fails
// with a reason, while the log gets one warning for both.
TEST_F(HouseAdFolder, WithoutItsSettingsFileNothingLoadsAndOneLineSaysWhy) {
  auto ads = makeHouseAds(assets, 1);
  EXPECT_EQ(outcome(*ads, AdFormat::Interstitial, "i"), "no settings");
  EXPECT_EQ(outcome(*ads, AdFormat::Rewarded, "v"), "no settings");
  EXPECT_EQ(warnings.size(), 1u);
}

// The interstitial creative has no name and loads all the same. The rewarded one is asked for
// twice and fails twice, with a single warning between them.
TEST_F(HouseAdFolder, ACreativeWhosePictureIsMissingFailsWhereOneWithItsPictureLoads) {
  write("values/house_ads.json", R"({"loadDelaySeconds": 1,
    "adUnits": {"I": {"id": "i", "format": "interstitial"}, "V": {"id": "v", "format": "rewarded"}},
    "creatives": [{"format": "interstitial", "sprite": "ad_i"}, {"name": "v", "format": "rewarded", "sprite": "ad_v"}]})");
  auto ads = makeHouseAds(assets, 1);
  EXPECT_EQ(outcome(*ads, AdFormat::Interstitial, "i"), "loaded");
  EXPECT_EQ(outcome(*ads, AdFormat::Rewarded, "v"), "creative missing");
  EXPECT_EQ(outcome(*ads, AdFormat::Rewarded, "v"), "creative missing");
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace vx
