/*
 * Drives HouseAds with settings parsed from JSON and a clock moved by hand, and checks what each
 * request's listener hears. A request gives an id at once, advance then decides whether it loads
 * or fails, show puts a loaded ad on screen, and further advance and close calls bring the reward
 * and the end. The Heard helper turns events into words so that a whole sequence can be compared
 * in one line. The last test checks how the parser limits values and drops broken entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/HouseAds.h"

namespace vx::sdk {
namespace {

// The defaults make loading certain: one second's wait, every request filled, no faults. A test
// changes just the value it is about, and the arguments replace what the JSON gave.
HouseAdSettings settings(double delay = 1, double fill = 1, double failure = 0) {
  auto s = HouseAdSettings::parse(nlohmann::json::parse(R"({
    "fillRate": 1, "reward": {"type": "coins", "amount": 50},
    "adUnits": {"Banner": {"id": "u/banner", "format": "banner"},
                "Inter": {"id": "u/inter", "format": "interstitial"},
                "Video": {"id": "u/video", "format": "rewarded"}},
    "creatives": [{"name": "b", "format": "banner", "sprite": "ad_b"},
                  {"name": "i", "format": "interstitial", "sprite": "ad_i"},
                  {"name": "v", "format": "rewarded", "sprite": "ad_v", "seconds": 8}]})"),
                                 "test");
  s.loadDelaySeconds = delay;
  s.fillRate = fill;
  s.failureRate = failure;
  return s;
}

// What an ad's listener heard, as words.
struct Heard {
  std::vector<std::string> events;
  double amount = 0;
  // The listener writes through this, so the Heard object must stay in place for as long as events
  // can reach it.
  AdListener listener() {
    return [this](const AdEvent& e) {
      // Indexed by the event kind's number, so the words must keep the order of AdEventKind; a
      // kind added or moved there needs the same change here.
      static const char* names[] = {"loaded", "failed", "opened", "rewarded", "closed"};
      // A detail follows a colon, as in "failed:no fill". A reward's detail is left out and its
      // amount kept apart, so sequences compare by kind alone.
      events.push_back(std::string(names[static_cast<int>(e.kind)]) + (e.detail.empty() || e.kind == AdEventKind::Rewarded ? "" : ":" + e.detail));
      if (e.kind == AdEventKind::Rewarded) amount = e.amount;
    };
  }
};

AdRequest ask(AdFormat format, std::string unit) {
  AdRequest r;
  r.format = format;
  r.unitId = std::move(unit);
  return r;
}
AdRequest video() { return ask(AdFormat::Rewarded, "u/video"); }
AdRequest inter() { return ask(AdFormat::Interstitial, "u/inter"); }

TEST(HouseAds, ARequestLoadsAfterTheDelayAndNotBefore) {
  HouseAds ads(settings(1.5), 1);
  Heard heard;
  const AdId id = ads.request(video(), heard.listener());
  ads.advance(1.4);
  EXPECT_FALSE(ads.isLoaded(id));
  EXPECT_TRUE(heard.events.empty());
  // 1.4 + 0.1 reaches the delay of 1.5, and reaching it is enough; it need not be passed.
  ads.advance(0.1);
  EXPECT_TRUE(ads.isLoaded(id));
  EXPECT_EQ(heard.events, std::vector<std::string>{"loaded"});
}

// The caller thus has the id in hand before its listener first runs, even with no delay. A step of
// zero length counts as a tick.
TEST(HouseAds, AZeroDelayStillReportsOnTheNextTickNotInsideTheRequest) {
  HouseAds ads(settings(0), 1);
  Heard heard;
  const AdId id = ads.request(inter(), heard.listener());
  EXPECT_TRUE(heard.events.empty());
  ads.advance(0);
  EXPECT_TRUE(ads.isLoaded(id));
}

// Rates of 0 and 1 leave nothing to chance, so the seed doesn't matter here. A unit that exists
// but has another format gets the same answer as one that doesn't exist, and a failed ad can't be
// shown.
TEST(HouseAds, FailuresByRatesUnitsAndSettings) {
  const struct {
    const char* what;
    std::optional<HouseAdSettings> settings;
    AdRequest request;
    std::string heard;
  } cases[] = {
      {"never filled", settings(0, 0, 0), video(), "failed:no fill"},
      {"always a fault", settings(0, 1, 1), video(), "failed:network error"},
      {"unknown unit", settings(0), ask(AdFormat::Rewarded, "u/other"), "failed:unknown ad unit"},
      {"unit of another format", settings(0), ask(AdFormat::Interstitial, "u/video"), "failed:unknown ad unit"},
      {"no settings file", std::nullopt, video(), "failed:no settings"},
  };
  for (const auto& c : cases) {
    HouseAds ads(c.settings, 1);
    Heard heard;
    const AdId id = ads.request(c.request, heard.listener());
    ads.advance(0);
    EXPECT_EQ(heard.events, std::vector<std::string>{c.heard}) << c.what;
    EXPECT_FALSE(ads.isLoaded(id)) << c.what;
    EXPECT_FALSE(ads.show(id)) << c.what;
  }
}

TEST(HouseAds, TheSameSeedGivesTheSameFillsAndAnotherSeedOthers) {
  // Each call starts a new HouseAds from the seed and writes one letter for each of 40 requests,
  // so equal strings mean the same run of luck. The middling rates give both letters a place in
  // it.
  auto outcomes = [](uint64_t seed) {
    HouseAds ads(settings(0, 0.5, 0.2), seed);
    std::string out;
    for (int i = 0; i < 40; ++i) {
      const AdId id = ads.request(inter(), {});
      ads.advance(0);
      out += ads.isLoaded(id) ? 'L' : '-';
    }
    return out;
  };
  EXPECT_EQ(outcomes(7), outcomes(7));
  EXPECT_NE(outcomes(7), outcomes(8));
  const std::string some = outcomes(7);
  EXPECT_NE(some.find('L'), std::string::npos);
  EXPECT_NE(some.find('-'), std::string::npos);
}

TEST(HouseAds, AMissingCreativeFailsEveryLoadWithOneLogLine) {
  std::vector<std::string> lines;
  log::setSink([&](log::Level level, std::string_view line) {
    if (level >= log::Level::Warn) lines.emplace_back(line);
  });
  // The third argument answers whether a sprite exists; here it denies just the video's picture.
  HouseAds ads(settings(0), 1, [](std::string_view sprite) { return sprite != "ad_v"; });
  Heard heard;
  ads.request(video(), heard.listener());
  ads.request(video(), heard.listener());
  ads.advance(0);
  // The sink is removed before the checks, because ASSERT_EQ may leave the test early and the
  // lambda refers to the local list of lines.
  log::setSink({});
  EXPECT_EQ(heard.events, (std::vector<std::string>{"failed:creative missing", "failed:creative missing"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ad_v"), std::string::npos);
}

TEST(HouseAds, AVideoWatchedToItsEndPaysThenCloses) {
  HouseAds ads(settings(0), 1);
  Heard heard;
  const AdId id = ads.request(video(), heard.listener());
  ads.advance(0);
  ASSERT_TRUE(ads.show(id));
  ASSERT_TRUE(ads.onScreen());
  EXPECT_DOUBLE_EQ(ads.onScreen()->remaining(), 8);
  // 8 - 7.9 is not exactly 0.1 in floating point, hence the tolerance below. The reward is not
  // paid with even a tenth of a second to go.
  ads.advance(7.9);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened"}));
  EXPECT_NEAR(ads.onScreen()->remaining(), 0.1, 1e-9);
  ads.advance(0.1);
  EXPECT_EQ(heard.amount, 50);
  EXPECT_TRUE(ads.onScreen()->watched);
  ads.advance(3);  // the end card waits for the viewer
  ads.close();
  // One "rewarded" although three more seconds passed after the end: the payment is made once, and
  // "closed" waits for the close call.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened", "rewarded", "closed"}));
  EXPECT_FALSE(ads.onScreen());
  EXPECT_FALSE(ads.show(id));  // spent
}

TEST(HouseAds, AVideoClosedEarlyOnlyCloses) {
  HouseAds ads(settings(0), 1);
  Heard heard;
  const AdId id = ads.request(video(), heard.listener());
  ads.advance(0);
  ads.show(id);
  ads.advance(5);
  ads.close();
  // The 5 seconds watched and these 10 add up to more than the video's 8, so a countdown still
  // running after the close would pay here.
  ads.advance(10);
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST(HouseAds, OneFullScreenAdAtATimeAndAListenerMayAskForTheNextOne) {
  HouseAds ads(settings(0), 1);
  AdId next = 0;
  Heard second;
  const AdId first = ads.request(inter(), [&](const AdEvent& e) {
    // Asks from inside the first ad's own event, so request must cope with being called while show
    // is still reporting.
    if (e.kind == AdEventKind::Opened) next = ads.request(inter(), second.listener());
  });
  const AdId other = ads.request(inter(), {});
  ads.advance(0);
  ASSERT_TRUE(ads.show(first));
  ads.advance(0);
  EXPECT_FALSE(ads.show(other));  // one is on screen
  EXPECT_TRUE(ads.isLoaded(next));  // loaded while the first is on screen
  ads.close();
  // No advance comes in between: closing frees the screen at once, and the next ad was already
  // loaded.
  EXPECT_TRUE(ads.show(next));
  EXPECT_EQ(second.events, (std::vector<std::string>{"loaded", "opened"}));
}

TEST(HouseAds, TestDeviceRequestsAreMarked) {
  HouseAds ads(settings(0), 1);
  AdRequest marked = inter();
  marked.testDevice = "0A1B";
  const AdId id = ads.request(marked, {});
  ads.advance(0);
  ads.show(id);
  EXPECT_TRUE(ads.onScreen()->test);
  // The screen takes one full-screen ad at a time, so the marked one must go before the plain one
  // can be shown.
  ads.close();
  const AdId plain = ads.request(inter(), {});
  ads.advance(0);
  ads.show(plain);
  EXPECT_FALSE(ads.onScreen()->test);
}

TEST(HouseAds, ABannerShowsOnceLoadedHidesMovesAndReportsATap) {
  HouseAds ads(settings(1), 1);
  Heard heard;
  const AdId id = ads.request(ask(AdFormat::Banner, "u/banner"), heard.listener());
  EXPECT_TRUE(ads.visibleBanners().empty());
  ads.advance(1);
  // The banner is visible as soon as it loads, without a show call; show is needed after a hide.
  ASSERT_EQ(ads.visibleBanners().size(), 1u);
  ads.hide(id);
  EXPECT_TRUE(ads.visibleBanners().empty());
  ads.show(id);
  ads.setPosition(id, BannerPosition::BottomRight);
  ASSERT_EQ(ads.visibleBanners().size(), 1u);
  EXPECT_EQ(ads.visibleBanners()[0].position, BannerPosition::BottomRight);
  ads.click(id);
  // Hiding, showing again and moving are not reported. The tap is what adds "opened".
  EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened"}));
  EXPECT_FALSE(ads.onScreen());  // a banner is never the full-screen ad
}

// A length of 40 becomes 15 and 1 becomes 5, while a fill rate of 3 is cut to 1. Unit A has no
// format and the poster has an unknown one, so each is dropped and its neighbours are kept.
TEST(HouseAdSettings, VideoLengthsAreHeldToFiveToFifteenSecondsAndBrokenEntriesSkipped) {
  const auto s = HouseAdSettings::parse(nlohmann::json::parse(R"({
    "fillRate": 3, "adUnits": {"A": {"id": "x"}, "B": {"id": "y", "format": "banner"}},
    "creatives": [{"format": "rewarded", "sprite": "s", "seconds": 40},
                  {"format": "rewarded", "sprite": "s", "seconds": 1},
                  {"format": "poster", "sprite": "s"}]})"),
                                        "test");
  EXPECT_EQ(s.fillRate, 1);
  EXPECT_EQ(s.adUnits.size(), 1u);
  ASSERT_EQ(s.creatives.size(), 2u);
  EXPECT_EQ(s.creatives[0].seconds, 15);
  EXPECT_EQ(s.creatives[1].seconds, 5);
}

}  // namespace
}  // namespace vx::sdk
