/*
 * Builds the ad test scene and answers its buttons. build makes the plugin's manager if there is
 * none, creates the runner, binds its methods to operation names and then gives it the labels and
 * field found in the layout. The button methods reach the ad code through static instances that
 * can be null, and write what they did to the log label. Results come back through callbacks
 * holding a Ref to the runner, because the network A ad object outlives this scene. The status
 * line is polled, not driven by events.
 */
#include "game/ads/HarnessRunner.h"

#include <charconv>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/GoogleMobileAdsBanner.h"
#include "game/ads/GoogleMobileAdsRewarded.h"
#include "game/screens/ScreenLayout.h"

namespace {

constexpr size_t kLogLines = 18;  // what the log panel holds; older lines scroll away

std::string yesNo(bool b) { return b ? "yes" : "no"; }
std::string trueFalse(bool b) { return b ? "True" : "False"; }

vx::Label* labelOf(const vx::Ref<vx::Object>& o) { return game::ScreenLayout::labelOf(o.get()); }

// Keeps the last `lines` lines of a log whose lines end in "\r\n".
std::string lastLines(const std::string& text, size_t lines) {
  size_t at = text.size(), seen = 0;
  // The test on at also protects at - 1: if the text begins with a newline, at reaches 0, and the
  // subtraction would wrap round and restart the search from the end.
  while (at > 0) {
    const size_t nl = text.rfind('\n', at - 1);
    if (nl == std::string::npos) break;
    if (nl + 1 < text.size() && ++seen > lines) return text.substr(nl + 1);
    at = nl;
  }
  return text;
}

}  // namespace

void HarnessRunner::onCreate() {
  game::setText(labelOf(StatusText), "");
  game::setText(labelOf(StatusText2), "");
  // With no ad object yet, true lets its coming banner show. If an earlier scene already made the
  // object, the same call hides its banner instead.
  GoogleMobileAdsBanner::InitAdmobFirstScene(world(), true);
}

void HarnessRunner::onStart() {
  if (DefaultButton) world().service<vx::UiSystem>().select(DefaultButton.get());
}

void HarnessRunner::onUpdate() {
  // The counter is raised after the test, so the line is filled on the first update and then at
  // counts 32, 64 and so on. Between those it can lag behind the real state.
  if (iFrameCount % 32 == 0) {
    const bool inter = GoogleMobileAdsBanner::instance && GoogleMobileAdsBanner::instance->IsLoadedInterstitial();
    game::setText(labelOf(StatusText2), "Interstitial loaded: " + yesNo(inter) + "   Rewards: " + std::to_string(RewardCount) +
                                            "   Banner on: " + yesNo(BannerOn) + "   Video loaded: " +
                                            yesNo(GoogleMobileAdsRewarded::VideoLoaded()) +
                                            "   Scenes: " + std::to_string(world().sceneNames().size()));
  }
  ++iFrameCount;
}

std::string HarnessRunner::log() const {
  const vx::Label* l = labelOf(StatusText);
  return l ? l->text() : "";
}

void HarnessRunner::Log(const std::string& text) {
  if (vx::Label* l = labelOf(StatusText)) l->setText(lastLines(l->text() + text + "\r\n", kLogLines));
}

void HarnessRunner::RewardedAdButton() {
  Log("RewardedAdButton");
  if (!GoogleMobileAdsRewarded::VideoLoaded()) {
    Log("Video not loaded, hence not shown");
    return;
  }
  const vx::Ref<HarnessRunner> self = this;
  // VideoLoaded was true, which also proves that instance is not null. The named delegate type
  // selects the overload whose callback takes no arguments, and that overload can still refuse
  // when ads are switched off, hence the logged result.
  const bool shown = GoogleMobileAdsRewarded::instance->showAd(GoogleMobileAdsRewarded::RewardResulVoidtDelegate([self] {
    if (self) self->RewardGotten();
  }));
  Log("Video show result: " + trueFalse(shown));
}

void HarnessRunner::RewardGotten() {
  Log("Reward Gotten!!!");
  RewardCount += 1;
}

void HarnessRunner::NonRewardedAdButton() {
  Log("NonRewardedAdButton");
  GoogleMobileAdsBanner* ads = GoogleMobileAdsBanner::instance;
  if (!ads || !ads->IsLoadedInterstitial()) {
    Log("Intestitial not loaded, hence not shown");
    return;
  }
  // The banner wrapper keeps this callback after it has run and lives on into other scenes, so a
  // later close can call it when the runner is gone. The Ref makes that call do nothing.
  const vx::Ref<HarnessRunner> self = this;
  ads->ShowInterstitial([self] {
    if (self) self->InterstitialComplete();
  });
}

void HarnessRunner::InterstitialComplete() { Log("InterstitialComplete()"); }

void HarnessRunner::BannerAdButton() {
  Log("BannerAdButton");
  // Records the button's state and not what is visible, since showBanner hides the banner for
  // either value.
  BannerOn = !BannerOn;
  if (GoogleMobileAdsBanner::instance) GoogleMobileAdsBanner::instance->showBanner(BannerOn);
}

void HarnessRunner::ClearLog() { game::setText(labelOf(StatusText), ""); }

void HarnessRunner::ToggleIsReady() {
  VantorVideoAd::m_sbIgnoreReady = !VantorVideoAd::m_sbIgnoreReady;
  Log("VantorVideoAd.m_sbIgnoreReady  = " + trueFalse(VantorVideoAd::m_sbIgnoreReady));
}

void HarnessRunner::ToggleIsShowing() {
  VantorVideoAd::m_sbIgnoreIsShowing = !VantorVideoAd::m_sbIgnoreIsShowing;
  Log("VantorVideoAd.m_sbIgnoreIsShowing = " + trueFalse(VantorVideoAd::m_sbIgnoreIsShowing));
}

void HarnessRunner::LoadSceneByIndex() {
  auto* field = SceneText ? SceneText->get<vx::TextField>() : nullptr;
  if (!field) return;
  const std::string typed = field->text();
  const auto scenes = world().sceneNames();
  int n = -1;
  const char* end = typed.data() + typed.size();
  const auto [at, error] = std::from_chars(typed.data(), end, n);
  // The whole text must be one index in range. With 12 scenes, "11" loads the last one, while "",
  // "3x", "-1", "12" and a number too big for int all fall through. from_chars skips no leading
  // space and accepts a minus sign, hence the separate test for n >= 0.
  if (!typed.empty() && error == std::errc{} && at == end && n >= 0 && n < static_cast<int>(scenes.size())) {
    world().loadScene(scenes[static_cast<size_t>(n)]);
    return;
  }
  // Answers unusable input with the highest index that would work, "11" for 12 scenes, so the user
  // sees the range.
  field->setText(std::to_string(static_cast<int>(scenes.size()) - 1));
}

void HarnessRunner::PluginBannerButton() {
  Log("PluginBannerButton");
  if (AdManager::Instance) AdManager::Instance->ShowBanner();
}

void HarnessRunner::PluginVideoButton() {
  Log("PluginVideoButton");
  if (AdManager::Instance) AdManager::Instance->ShowVideo();
}

void HarnessRunner::build(vx::World& world) {
  // The manager can survive from an earlier visit to this scene; making another would replace
  // Instance and request a second interstitial.
  if (!AdManager::Instance) {
    vx::Object* plugin = world.create("AdManager");
    auto* manager = plugin->add<AdManager>();
    // Both ids have to be in place before the manager's onStart, which requests an interstitial
    // with videoId.
    manager->bannerId = game::AdSettings::unitId(world.context().assets(), game::kPluginBannerUnit);
    manager->videoId = game::AdSettings::unitId(world.context().assets(), game::kPluginVideoUnit);
  }
  vx::Object* host = world.create("HarnessRunner");
  auto* runner = host->add<HarnessRunner>();
  // The handlers are kept by the UI, so they are given a Ref and not the raw pointer.
  const vx::Ref<HarnessRunner> self = runner;
  using game::operation;
  const vx::UiHandlers handlers{
      {"RewardedAdButton", operation(self, &HarnessRunner::RewardedAdButton)},
      {"NonRewardedAdButton", operation(self, &HarnessRunner::NonRewardedAdButton)},
      {"BannerAdButton", operation(self, &HarnessRunner::BannerAdButton)},
      {"PluginBannerButton", operation(self, &HarnessRunner::PluginBannerButton)},
      {"PluginVideoButton", operation(self, &HarnessRunner::PluginVideoButton)},
      {"ToggleIsReady", operation(self, &HarnessRunner::ToggleIsReady)},
      {"ToggleIsShowing", operation(self, &HarnessRunner::ToggleIsShowing)},
      {"ClearLog", operation(self, &HarnessRunner::ClearLog)},
      {"LoadSceneByIndex", operation(self, &HarnessRunner::LoadSceneByIndex)},
  };
  // The operation names in this list repeat keys of the handlers above, so renaming one means
  // changing both.
  const game::ScreenLayout screen(world, kScene, handlers,
                                  {{"REWARDED VIDEO", "RewardedAdButton", ""},
                                   {"INTERSTITIAL", "NonRewardedAdButton", ""},
                                   {"BANNER", "BannerAdButton", ""},
                                   {"CLEAR LOG", "ClearLog", ""}});
  if (vx::Object* root = screen.root()) root->setParent(host, false);
  // These can be filled in only now: the layout needed the runner for its handlers, and the runner
  // needs the finished layout for its objects.
  runner->StatusText = screen.get("StatusText");
  runner->StatusText2 = screen.get("StatusText2");
  runner->SceneText = screen.get("SceneText");
  runner->DefaultButton = screen.get("RewardedAdButton");
}
