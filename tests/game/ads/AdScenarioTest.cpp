// The ad outcomes as a player meets them: the house network with the shipped settings and
// creatives, every request filled at once unless a test says otherwise, its ads on screen
// over the real scenes and closed with the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../screens/MenuFixture.h"
#include "engine/render/Camera.h"
#include "engine/sdk/house/HouseAdScreen.h"
#include "engine/sdk/house/HouseAdSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "game/ads/AdSettings.h"
#include "game/ads/GoogleMobileAdsBanner.h"
#include "game/ads/GoogleMobileAdsRewarded.h"
#include "game/ads/HarnessRunner.h"
#include "game/ads/QVAdTest.h"
#include "game/battle/Bot.h"
#include "game/progress/GameGlobalsQV.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/GameOverContinue.h"
#include "game/screens/GameOverManager.h"
#include "game/screens/MainMenu.h"

namespace {

using game::GlobalQV;
using vx::Key;

struct AdScenarioTest : game_test::MenuWorld {
  // Both pointers are borrowed. The context owns the network and the world owns the screen, and
  // useNetwork replaces the two together, so a pointer or ad id kept from before such a call is
  // stale.
  vx::sdk::HouseAds* ads = nullptr;
  vx::HouseAdScreen* screen = nullptr;

  // The base goes first because useNetwork needs the asset root and builds a world. The flags and
  // the QVAdTest instance are statics that outlive a world, so they are put back here or one
  // test's outcome would leak into the next.
  void SetUp() override {
    MenuWorld::SetUp();
    GlobalQV::m_sbContinuedGame = GlobalQV::m_sbContinuedGameSkipInterstitial = false;
    GoogleMobileAdsBanner::m_sbEnableBanner = false;
    QVAdTest::instance.reset();
    useNetwork(1, 0);
  }
  void TearDown() override {
    // The screen in the world was built on a reference to the network, which the context holds, so
    // the world has to go while the network is still there.
    world.reset();
    MenuWorld::TearDown();
  }
  // The shipped network with these rates, loading at once; `settings` false: its table is gone.
  void useNetwork(double fill, double failure, bool settings = true, vx::sdk::HouseAds::ArtCheck art = {}) {
    // Stays empty when settings is false. The network then gets no settings at all and the two
    // rates passed in are not used.
    std::optional<vx::sdk::HouseAdSettings> s;
    if (settings) {
      s = vx::sdk::HouseAdSettings::parse(*assets().json(vx::kHouseAdTable), "shipped");
      s->loadDelaySeconds = 0;
      // The tests pass only 0 or 1 for the rates, so whether a request fills or fails is never
      // left to chance.
      s->fillRate = fill;
      s->failureRate = failure;
    }
    auto made = std::make_unique<vx::sdk::HouseAds>(std::move(s), 5, std::move(art));
    ads = made.get();
    // Order matters here. This destroys the old world and its screen while the context still holds
    // their network, and only then does setAds replace that network. The raw pointer is taken
    // above because the move leaves the unique_ptr empty; the object itself stays where it is.
    newWorld();
    screen = &world->addService(std::make_unique<vx::HouseAdScreen>(*world, *ads));
    context.setAds(std::move(made));
  }
  void click(const std::string& button) {
    // Calls the button directly, without pointer or keys, then runs one frame. A failed ASSERT
    // leaves only this helper, so the calling test runs on after a missing button.
    vx::Object* o = find(button);
    ASSERT_NE(o, nullptr) << button;
    o->get<vx::Button>()->click();
    frames(1);
  }
  // Frames until the video on screen has run its length (at most 16 s).
  void watchToTheEnd() {
    // 16 * 30 is 480 frames at 30 a second. The loop also stops if the ad leaves the screen early,
    // and the assert below turns both that and running out of frames into a failure.
    for (int i = 0; i < 16 * 30 && ads->onScreen() && !ads->onScreen()->watched; ++i) frames(1);
    ASSERT_TRUE(ads->onScreen() && ads->onScreen()->watched);
  }
  int coins() { return store().getInt("coins", 0); }
  int events(const std::string& name) {
    int n = 0;
    // The comparison adds 1 or 0. The recorder belongs to the context, so the count carries on
    // across a newWorld and starts again only with SetUp.
    for (const auto& e : analytics->events) n += e.name == name;
    return n;
  }
};

TEST_F(AdScenarioTest, AVideoWatchedFromTheMenuPaysFiftyCoinsAndTwoPayAHundred) {
  start("Menu");
  frames(32);
  // A search from the end that may start no later than position 0 can match only at the front, so
  // this is a prefix test and the text may go on after it.
  EXPECT_EQ(textOf("AdStatusText").rfind("AD READY", 0), 0u);
  for (int round = 1; round <= 2; ++round) {
    click("WatchAdButton");
    ASSERT_TRUE(ads->onScreen()) << round;
    EXPECT_EQ(ads->onScreen()->format, vx::sdk::AdFormat::Rewarded);
    watchToTheEnd();
    EXPECT_EQ(coins(), 50 * round) << "paid when the video ends, before it is closed";
    tap(Key::Enter);  // the close button has the selection
    EXPECT_FALSE(ads->onScreen());
    frames(1);  // the next video loads
  }
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(events("admob_vid_started"), 2);
  EXPECT_EQ(events("admob_vid_completed"), 2);
  const auto& level = analytics->last("admob_vid_completed")->params;
  ASSERT_EQ(level.size(), 2u);
  EXPECT_EQ(level[0].name, "level_name");
  EXPECT_EQ(std::get<std::string>(level[0].value).rfind("set-1 lev", 0), 0u);
  // Equality of variants needs the same variant type on both sides and compares the held
  // alternative as well as its content, so an integer parameter would fail here.
  EXPECT_EQ(level[1].value, (std::variant<std::string, int64_t>(std::string("player1"))));
}

TEST_F(AdScenarioTest, AVideoClosedEarlyPaysNothingAndTheNextOneIsRequested) {
  start("Menu");
  click("WatchAdButton");
  ASSERT_TRUE(ads->onScreen());
  // Two seconds at 30 frames a second, which is short of the video's end, so Escape skips it
  // before the reward is due.
  frames(60);
  tap(Key::Escape);
  // Leaves time for the next request to be made and filled, which VideoLoaded checks below.
  frames(40);
  EXPECT_FALSE(ads->onScreen());
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(events("admob_vid_completed"), 0);
  EXPECT_TRUE(GoogleMobileAdsRewarded::VideoLoaded());
}

TEST_F(AdScenarioTest, TheContinuePanelsVideoContinuesTheGameAndLeavesTheCoins) {
  // A balance other than zero shows both kinds of mistake: a menu reward would make it 120, a
  // reset would make it 0.
  store().setInt("coins", 70);
  start("Menu");
  world->instantiate(GameOverContinue::kTemplate);
  frames(17);
  EXPECT_EQ(textOf("Ad1StatusText"), "Ad Available");
  click("Ad1ShowButton");
  ASSERT_TRUE(ads->onScreen());
  // Pressing the button is not enough to continue; the flag may change only once the video has
  // been watched.
  EXPECT_FALSE(GlobalQV::m_sbContinuedGame);
  watchToTheEnd();
  tap(Key::Enter);
  EXPECT_TRUE(GlobalQV::m_sbContinuedGame);
  EXPECT_TRUE(GlobalQV::m_sbContinuedGameSkipInterstitial);
  EXPECT_EQ(coins(), 70);
}

TEST_F(AdScenarioTest, AfterAContinueTheGameOverScreenSkipsItsInterstitialAndShowsOneAfterTheNextGame) {
  // A static that earlier tests may have changed: a value below 1 is raised to 1 and a higher one
  // is kept.
  Bot::iLevelNum = std::max(Bot::iLevelNum, 1);
  start("Menu");  // the ad object, its interstitial loaded
  // The flag works once. The game over screen clears it as it skips the ad, so starting the same
  // scene a second time shows the interstitial.
  GlobalQV::m_sbContinuedGameSkipInterstitial = true;
  start(GameOverManager::kScene);
  EXPECT_FALSE(ads->onScreen());
  EXPECT_FALSE(GlobalQV::m_sbContinuedGameSkipInterstitial);
  EXPECT_EQ(events("show_interstitial"), 0);

  start(GameOverManager::kScene);  // the next game ends
  ASSERT_TRUE(ads->onScreen());
  EXPECT_EQ(ads->onScreen()->format, vx::sdk::AdFormat::Interstitial);
  EXPECT_EQ(world->time().timeScale, 0);  // the tally waits beneath
  EXPECT_EQ(events("show_interstitial"), 1);
  // This event is recorded by the time the ad is up, before any key or click reaches it.
  EXPECT_EQ(events("clicked_interstitial_ad"), 1);
  tap(Key::Enter);
  EXPECT_FALSE(ads->onScreen());
  EXPECT_EQ(world->time().timeScale, 1);
}

TEST_F(AdScenarioTest, WithNoAdLoadedEveryScreenTakesItsFallback) {
  // Three ways to end up without an ad: nothing is offered, a failure rate of 1 outweighs a fill
  // rate of 1, or the network has no settings to work from.
  const struct {
    const char* what;
    double fill, failure;
    bool settings;
  } cases[] = {{"no fill", 0, 0, true}, {"network faults", 1, 1, true}, {"no settings file", 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs again for each case so that the store, the statics and the recorded events start
    // afresh. The network it installs is replaced by the next line.
    SetUp();
    useNetwork(c.fill, c.failure, c.settings);
    Bot::iLevelNum = std::max(Bot::iLevelNum, 1);
    store().setInt("coins", 30);
    start("Menu");
    frames(32);
    EXPECT_EQ(textOf("AdStatusText"), "NO AD AVAILABLE");
    click("WatchAdButton");
    EXPECT_FALSE(ads->onScreen());
    world->instantiate(GameOverContinue::kTemplate);
    frames(17);
    EXPECT_EQ(textOf("Ad1StatusText"), "Ad Not Available");
    click("Ad1ShowButton");
    EXPECT_FALSE(ads->onScreen());
    EXPECT_TRUE(shown("Ad1ShowButton")) << "the offer stays open";
    start(GameOverManager::kScene);
    EXPECT_FALSE(ads->onScreen());
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(coins(), 30);
  }
}

TEST_F(AdScenarioTest, CreativesWithoutArtFailToLoadWithOneLineEachAndTheMenuSaysNoAd) {
  std::vector<std::string> lines;
  vx::log::setSink([&](vx::log::Level level, std::string_view line) {
    if (level >= vx::log::Level::Warn && line.find("house ads") != std::string_view::npos) lines.emplace_back(line);
  });
  // Every request would be filled, but the art check turns down every picture, so the missing art
  // alone makes the loads fail.
  useNetwork(1, 0, true, [](std::string_view) { return false; });
  start("Menu");
  start("Menu");  // a second start asks again
  frames(32);
  // The sink refers to the local vector and must be removed before the test returns. An ASSERT
  // placed between the two setSink calls could return early and leave it installed.
  vx::log::setSink({});
  EXPECT_EQ(textOf("AdStatusText"), "NO AD AVAILABLE");
  // With no lines at all the pairwise comparison below would pass without checking anything.
  ASSERT_FALSE(lines.empty());
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) EXPECT_NE(lines[i], lines[j]) << "logged twice";
}

TEST_F(AdScenarioTest, TheHarnessLogsEachKindOfAdAndCountsTheRewards) {
  start(HarnessRunner::kScene);
  auto* harness = world->findComponent<HarnessRunner>();
  ASSERT_NE(harness, nullptr);
  click("RewardedAdButton");
  watchToTheEnd();
  tap(Key::Enter);
  click("NonRewardedAdButton");
  ASSERT_TRUE(ads->onScreen());
  tap(Key::Escape);
  click("BannerAdButton");
  click("ToggleIsReady");
  // The log keeps the order of events: the reward follows the video's result, and closing the
  // interstitial with Escape still counts as completing it.
  EXPECT_EQ(harness->log(),
            "RewardedAdButton\r\nVideo show result: True\r\nReward Gotten!!!\r\nNonRewardedAdButton\r\n"
            "InterstitialComplete()\r\nBannerAdButton\r\nVantorVideoAd.m_sbIgnoreReady  = True\r\n");
  EXPECT_EQ(harness->RewardCount, 1);
  EXPECT_FALSE(harness->BannerOn);
  frames(32);
  EXPECT_NE(textOf("StatusText2").find("Rewards: 1"), std::string::npos);
  click("ClearLog");
  EXPECT_EQ(harness->log(), "");
  // ToggleIsReady left this static true, and it would stay so for the tests that follow.
  VantorVideoAd::m_sbIgnoreReady = false;
}

TEST_F(AdScenarioTest, TheHarnessBannerShowsOnItsScreenAndTheButtonHidesIt) {
  start(HarnessRunner::kScene);
  frames(1);
  ASSERT_EQ(ads->visibleBanners().size(), 1u);
  const vx::sdk::AdId banner = ads->visibleBanners()[0].id;
  EXPECT_NE(screen->bannerOf(banner), nullptr);
  click("BannerAdButton");  // flips BannerOn, and showBanner only ever hides
  click("BannerAdButton");
  // BannerOn went from true to false and back to true, so a banner that followed it would be
  // visible again.
  EXPECT_TRUE(ads->visibleBanners().empty());
}

TEST_F(AdScenarioTest, TheHarnessSaysWhenNothingIsLoadedAndLoadsScenesByNumber) {
  useNetwork(0, 0);
  start(HarnessRunner::kScene);
  auto* harness = world->findComponent<HarnessRunner>();
  click("RewardedAdButton");
  click("NonRewardedAdButton");
  EXPECT_EQ(harness->log(),
            "RewardedAdButton\r\nVideo not loaded, hence not shown\r\nNonRewardedAdButton\r\n"
            "Intestitial not loaded, hence not shown\r\n");
  auto* field = find("SceneText")->get<vx::TextField>();
  field->setText("many");
  click("LoadSceneButton");
  const auto scenes = world->sceneNames();
  // Text that is not a number is replaced by the highest scene number, counted from 0: with five
  // scenes the field would read 4.
  EXPECT_EQ(field->text(), std::to_string(scenes.size() - 1));
  const auto menu = std::find(scenes.begin(), scenes.end(), "Menu") - scenes.begin();
  field->setText(std::to_string(menu));
  click("LoadSceneButton");
  frames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
}

TEST_F(AdScenarioTest, ATestDevicesRequestsAreMarkedAndItsAdsSaySo) {
  const auto rows = game::AdSettings::testDevices(assets());
  ASSERT_FALSE(rows.empty());
  // Set before the scene starts so that its ad setup finds the device listed. A row holds the
  // device id first and then the value that strTestDeviceThis takes.
  context.device().uniqueId = rows[0][0];
  start(HarnessRunner::kScene);
  EXPECT_EQ(QVAdTest::strTestDeviceThis, rows[0][1]);
  click("RewardedAdButton");
  ASSERT_TRUE(ads->onScreen());
  EXPECT_TRUE(ads->onScreen()->test);
  EXPECT_NE(vx::UiLayout::find(screen->panel(), "TestMark"), nullptr);
  tap(Key::Escape);
  context.device().uniqueId.clear();
  // Changing the id does not by itself update the static, so the lookup is made again and later
  // tests do not run as a test device.
  QVAdTest::getInstance(context, true);
  EXPECT_EQ(QVAdTest::strTestDeviceThis, "");
}

}  // namespace

namespace {

TEST_F(AdScenarioTest, ThePluginsBannerCarriedIntoALevelSitsInTheMarginBesideTheBattlefield) {
  start(HarnessRunner::kScene);
  click("PluginBannerButton");
  frames(1);
  start("Map 1");
  frames(30);
  const auto banners = ads->visibleBanners();
  ASSERT_EQ(banners.size(), 1u) << "the level hid only network A's banner";
  vx::Object* banner = screen->bannerOf(banners[0].id);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeInHierarchy());
  auto* camera = vx::Camera::main(*world);
  ASSERT_NE(camera, nullptr);
  // The clip is optional and is dereferenced below, so the test has to stop here when there is
  // none.
  ASSERT_TRUE(camera->worldClipOnScreen());
  const vx::Rect at = banner->get<vx::RectLayout>()->rect();
  EXPECT_FALSE(at.overlaps(*camera->worldClipOnScreen()));
  // An empty rectangle overlaps nothing, so the width shows that the check above was made on a
  // banner of real size.
  EXPECT_GT(at.w, 200);
}

}  // namespace

namespace {

TEST_F(AdScenarioTest, AfterAnAdClosesTheScreenBeneathHasItsSelectionAndNavigationBack) {
  start(HarnessRunner::kScene);
  // The scene opens with RewardedAdButton selected, so Enter alone brings up the video.
  tap(Key::Enter);
  ASSERT_TRUE(ads->onScreen());
  EXPECT_EQ(selectedName(), "HouseAdClose");
  tap(Key::Escape);
  ASSERT_FALSE(ads->onScreen());
  frames(3);
  EXPECT_EQ(selectedName(), "RewardedAdButton");
  tap(Key::Down);
  EXPECT_EQ(selectedName(), "NonRewardedAdButton");
}

}  // namespace

namespace {

TEST_F(AdScenarioTest, TheMenusWatchForCoinsButtonIsReachedByKeysAndPaysByKeys) {
  start("Menu");
  frames(2);
  tap(Key::Right);
  EXPECT_EQ(selectedName(), "WatchAdButton");
  tap(Key::Enter);
  watchToTheEnd();
  tap(Key::Enter);
  EXPECT_EQ(coins(), 50);
  // The Enter that closed the ad went no further: the button is selected again but not pressed
  // again.
  EXPECT_EQ(selectedName(), "WatchAdButton");
}

}  // namespace

namespace {

TEST_F(AdScenarioTest, ASecondMenuStartKeepsTheOneAdObjectHidesTheBannerAndAsksForAFreshInterstitial) {
  start(HarnessRunner::kScene);  // banners enabled: network A's banner shows
  frames(1);
  ASSERT_EQ(ads->visibleBanners().size(), 1u);
  // Noted before the menu starts for comparison only: the object must remain the same one, while
  // the id of its interstitial must change.
  vx::Object* adObject = GoogleMobileAdsBanner::myGameObject.get();
  const vx::sdk::AdId before = GoogleMobileAdsBanner::instance->interstitial;
  start("Menu");
  EXPECT_EQ(GoogleMobileAdsBanner::myGameObject.get(), adObject);
  EXPECT_EQ(world->findComponents<GoogleMobileAdsBanner>().size(), 1u);
  EXPECT_NE(GoogleMobileAdsBanner::instance->interstitial, before);
  EXPECT_TRUE(ads->visibleBanners().empty());
  GoogleMobileAdsBanner::instance->showBanner(true);  // hides, whatever it is told
  EXPECT_TRUE(ads->visibleBanners().empty());
}

TEST_F(AdScenarioTest, NetworkBIsNeverReadyAndWithAdsOffNoVideoIsShownOrAskedFor) {
  start("Menu");
  EXPECT_FALSE(VantorVideoAd::IsReady());
  EXPECT_FALSE(VantorVideoAd::instance->showAd([] {}, true));
  game::GameGlobalsQV::m_sbShowAdverts = false;
  // A video is loaded at this point, so the refusal comes from the switch alone. The checks are
  // EXPECTs, which lets the line that turns adverts back on run even when one fails.
  EXPECT_FALSE(GoogleMobileAdsRewarded::instance->showAd(GoogleMobileAdsRewarded::RewardResulVoidtDelegate([] {})));
  EXPECT_FALSE(ads->onScreen());
  game::GameGlobalsQV::m_sbShowAdverts = true;
}

}  // namespace

namespace {

// Keys pressed while a full-screen ad is up are the ad's: the screen beneath never sees them.
TEST_F(AdScenarioTest, BackClosingAnInterstitialDoesNotAlsoLeaveTheScreenBeneath) {
  Bot::iLevelNum = std::max(Bot::iLevelNum, 1);
  start("Menu");
  start(GameOverManager::kScene);
  ASSERT_TRUE(ads->onScreen());
  tap(Key::Escape);
  EXPECT_FALSE(ads->onScreen());
  // Gives a scene change time to happen, had the Escape reached the game over screen as well.
  frames(2);
  EXPECT_EQ(world->currentScene(), GameOverManager::kScene);
}

TEST_F(AdScenarioTest, BackSkippingAVideoDoesNotAlsoArmTheMenusQuit) {
  start("Menu");
  click("WatchAdButton");
  ASSERT_TRUE(ads->onScreen());
  tap(Key::Escape);
  EXPECT_FALSE(ads->onScreen());
  // Would be true had the same Escape also reached the menu as a first press of back.
  EXPECT_FALSE(MainMenu::instance->m_bBackPrev());
}

}  // namespace
