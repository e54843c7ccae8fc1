/*
 * Plays the in-game menu headless: the volume sliders, mute and presets, the pause panel, and the
 * ways to continue a lost game with coins or a video. A test usually opens the "Menu" scene, acts
 * through InGameMenu::instance or key taps, then compares the labels on screen with the values in
 * the store. Tables that need a clean start for their rows call SetUp() again inside the loop. The
 * fixture for volumes kept across runs adds a store file and a logging sound device, so a second
 * world can be checked against what the first one saved. The continue flags in GlobalQV are static
 * and outlive a world, so the test that raises them also puts them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "MenuFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdk/Ads.h"
#include "engine/store/StoreSaver.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/GoogleMobileAdsRewarded.h"
#include "game/progress/CoinWallet.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/audio/AudioPlayerManagerIngame.h"
#include "game/screens/GameOverContinue.h"
#include "game/screens/InGameMenu.h"
#include "game/screens/MainMenu.h"
#include "game/scenes/LevelRun.h"
#include "tests/engine/store/TestSupport.h"

namespace {

using game_test::MenuWorld;

struct InGameMenuTest : MenuWorld {
  // Looked up again at each call: tests here build several worlds, and a kept pointer could belong
  // to an earlier one.
  InGameMenu* menu() { return InGameMenu::instance; }
  vx::Slider* slider(const vx::Ref<vx::Object>& o) { return o->get<vx::Slider>(); }
  // Joins the three volume labels with "|" so that one comparison covers them all. The overall
  // label has one number; music and sound show their own percentage, then the one in effect after
  // "-->".
  std::string labels() {
    return textOf("OverallVolText") + "|" + textOf("MusicVolText") + "|" + textOf("SoundFxVolText");
  }
};

TEST_F(InGameMenuTest, AFreshInstallShowsSeventyFivePercentAndItsEffectiveVolumes) {
  start("Menu");
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(slider(menu()->OverallVolumeSlider)->value(), 75);
  EXPECT_FALSE(menu()->MuteToggle->get<vx::Toggle>()->isOn());
  // Music and sound are scaled by the overall volume: 75 x 75 / 100 = 56.25, shown without its
  // fraction as 56%.
  EXPECT_EQ(labels(), " 75%| 75% --> 56%| 75% --> 56%");
}

// A scene built during a frame is drawn before its behaviours start: the panel is closed by then,
// in the main menu and at a level's start.
TEST_F(InGameMenuTest, TheFirstDrawnFrameOfASceneLoadedDuringAFrameHasThePanelClosed) {
  // Both entries just ask for a scene; the single frames(1) below brings it in. Stepping further
  // before the checks would hide a panel that closes one frame late.
  const std::function<void(vx::World&)> loads[] = {
      [](vx::World& w) { w.loadScene("Menu"); },
      [](vx::World& w) { LevelRun(w, LevelRunRequest{1, 1, 1, 3000, 7, "none"}).start(); },
  };
  for (const auto& load : loads) {
    SetUp();
    load(*world);
    frames(1);
    ASSERT_NE(menu(), nullptr) << world->currentScene();
    EXPECT_FALSE(menu()->GetShowMenu()) << world->currentScene();
    EXPECT_FALSE(shown("Panel1")) << world->currentScene();
  }
}

TEST_F(InGameMenuTest, PresetsAndMuteRewriteTheLabelsAndTheStore) {
  // The number after the arrow is volume x overall / 100: preset 0 gives 50 x 40 / 100 = 20,
  // preset 1 gives 60 x 60 / 100 = 36. With mute on it is 0, while the stored volumes stay at 70.
  const struct {
    int preset;
    bool mute;
    const char* labels;
    int overall, music, sound;
  } cases[] = {
      {0, false, " 40%| 50% --> 20%| 50% --> 20%", 40, 50, 50},
      {1, false, " 60%| 60% --> 36%| 60% --> 36%", 60, 60, 60},
      {2, true, " 70%| 70% --> 0%| 70% --> 0%", 70, 70, 70},
      {7, false, " 75%| 75% --> 56%| 75% --> 56%", 75, 75, 75},  // no such preset: nothing moves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    // A fresh start for each row: the last one expects the 75s of a new install, although the row
    // before it stored 70s and mute.
    SetUp();
    start("Menu");
    // Muted before the preset is pressed, so the row also shows that choosing a preset leaves mute
    // on.
    if (c.mute) menu()->MuteToggle->get<vx::Toggle>()->setIsOn(true);
    menu()->VolumeLevelButtonClick(c.preset);
    EXPECT_EQ(labels(), c.labels);
    EXPECT_EQ(game::GameParams::GetVolumeOverall(store()), c.overall);
    EXPECT_EQ(game::GameParams::GetVolumeMusic(store()), c.music);
    EXPECT_EQ(game::GameParams::GetVolumeSound(store()), c.sound);
    EXPECT_EQ(game::GameParams::GetMute(store()), c.mute);
  }
}

TEST_F(InGameMenuTest, MovingASliderStoresItsValueTruncatedAndAppliesIt) {
  start("Menu");
  // Setting the value from code is enough to run the slider's handler: store, label and volume
  // follow with no frame in between. With the overall volume at 75, 40 x 75 / 100 = 30, which the
  // audio side reads as 0.3.
  slider(menu()->MusicVolumeSlider)->setValue(40);
  EXPECT_EQ(store().getInt("vol_music", 0), 40);
  EXPECT_EQ(textOf("MusicVolText"), " 40% --> 30%");
  EXPECT_FLOAT_EQ(AudioPlayerManagerIngame::MusicVolume(store()), 0.3f);
}

// In the main menu the panel is the volume panel over the options panel; the menu's Back closes
// it and gives the selection back to the options panel's volume button.
TEST_F(InGameMenuTest, InTheMenuItIsTheVolumePanelAndBackClosesIt) {
  start("Menu");
  MainMenu::instance->OptionsButtonClick();
  frames(1);
  ASSERT_TRUE(shown("OptionsPanel"));
  MainMenu::instance->OptionsVolumeButtonClick();
  frames(1);
  ASSERT_TRUE(menu()->GetShowMenu());
  // The same panel serves as pause menu and volume panel. Here its resume button carries the way
  // back, so the separate BackToMenuButton is hidden.
  EXPECT_EQ(textOf("TitleText"), "Volume / Sound Options");
  EXPECT_EQ(textOf("ResumeButtonText"), "Back To Menu");
  EXPECT_FALSE(shown("BackToMenuButton"));
  EXPECT_EQ(selectedName(), "ResumeButton");
  tap(vx::Key::Escape);
  EXPECT_FALSE(menu()->GetShowMenu());
  EXPECT_TRUE(shown("OptionsPanel"));
  EXPECT_EQ(selectedName(), "VolumeOptionsButton");
}

TEST_F(InGameMenuTest, BadStoredVolumesReadAsTheNearestValidOne) {
  // setInt writes the raw number, so the limit to 0..100 has to come from the getter: -5 reads as
  // 0 and 300 as 100.
  const struct {
    int stored, read;
  } cases[] = {{-5, 0}, {0, 0}, {100, 100}, {300, 100}, {std::numeric_limits<int>::min(), 0}};
  for (const auto& c : cases) {
    store().setInt("vol_overall", c.stored);
    EXPECT_EQ(game::GameParams::GetVolumeOverall(store()), c.read) << c.stored;
  }
  // The same limit seen through the scene: a stored 1000 puts the slider at its top, 100.
  store().setInt("vol_music", 1000);
  start("Menu");
  EXPECT_EQ(slider(menu()->MusicVolumeSlider)->value(), 100);
}

// --- a volume kept across runs ---

// The sound device as the mixer sees it: the volume each voice was started or set to.
struct MixerLog : vx::AudioBackend {
  struct Voice {
    std::string clip;
    float volume = 0;
    bool playing = false;
  };
  // A stopped voice keeps its entry with playing set to false, so music() has to check that flag
  // and not just the clip.
  std::map<vx::VoiceId, Voice> voices;
  void play(vx::VoiceId id, const vx::AudioClip& clip, float volume, bool) override { voices[id] = {clip.name, volume, true}; }
  void stop(vx::VoiceId id) override { voices[id].playing = false; }
  void setVolume(vx::VoiceId id, float volume) override { voices[id].volume = volume; }
  // The volume of the music that is playing now (-1: none).
  float music() const {
    // Sound effects have voices too, so the music is recognised by the clip name of the manager's
    // audio1. Without a manager the result is -1, as when nothing plays.
    for (const auto& [id, v] : voices)
      if (v.playing && AudioPlayerManagerIngame::instance &&
          v.clip == AudioPlayerManagerIngame::instance->audio1->clip().name)
        return v.volume;
    return -1;
  }
};

struct VolumeAcrossRuns : InGameMenuTest {
  vx::test::TempDir dir;
  // Borrowed: the audio service owns the backend. startRun() sets a new one, so read it through
  // this field and keep no copy across runs.
  MixerLog* mixer = nullptr;

  // A run of the game as the app starts one: the store on its file, the sounds and the music
  // known, saves at each scene change; then a fresh game of level 1 of set 1.
  void startRun() {
    // The old world goes before the store is opened again, because its StoreSaver refers to that
    // same store.
    world.reset();
    ASSERT_TRUE(store().openFile(dir / "store.sqlite"));
    newWorld();
    world->addService(std::make_unique<vx::StoreSaver>(store()));
    auto& audio = world->service<vx::Audio>();
    audio.addFolder(assets().root() / "music");
    auto backend = std::make_unique<MixerLog>();
    // Taken before the move below, which leaves `backend` empty.
    mixer = backend.get();
    audio.setBackend(std::move(backend));
    LevelRun(*world, LevelRunRequest{1, 1, 1, 3000, 7, "none"}).start();
    frames(40);
    ASSERT_EQ(world->currentScene(), "Map 0 Loader4");
  }
  // Arrow presses (at most ten) until `name` is selected.
  void selectWith(vx::Key key, const std::string& name) {
    for (int i = 0; i < 10 && selectedName() != name; ++i) tap(key);
    // A failed ASSERT in a helper leaves the helper, not the test. The limit of ten taps turns an
    // unreachable control into this failure instead of an endless loop.
    ASSERT_EQ(selectedName(), name);
  }
};

TEST_F(VolumeAcrossRuns, AMusicVolumeSetInThePauseMenuIsKeptAndPlaysInTheNextRun) {
  startRun();
  ASSERT_FLOAT_EQ(mixer->music(), 0.5625f);  // 75 x 75 / 10000 on a fresh install
  tap(vx::Key::Escape);
  ASSERT_TRUE(menu()->GetShowMenu());
  EXPECT_EQ(textOf("TitleText"), "Game Paused");
  selectWith(vx::Key::Up, "MusicVolumeSlider");
  tap(vx::Key::Left);
  tap(vx::Key::Left);  // two steps of 10: 55
  // 55 x 75 / 100 = 41.25: the label drops the fraction, the mixer gets 0.4125.
  EXPECT_EQ(textOf("MusicVolText"), " 55% --> 41%");
  EXPECT_FLOAT_EQ(mixer->music(), 0.4125f);  // at once, while paused
  selectWith(vx::Key::Down, "BackToMenuButton");
  // Going back to the menu is a scene change, the moment at which this setup saves the store; the
  // next run reads the 55 from the file.
  tap(vx::Key::Enter);
  frames(2);
  ASSERT_EQ(world->currentScene(), "Menu");

  startRun();  // the game closed and started again
  EXPECT_EQ(store().getInt("vol_music", -1), 55);
  // A new MixerLog with no memory of the first run, so this volume can come just from the stored
  // value.
  EXPECT_FLOAT_EQ(mixer->music(), 0.4125f);
  tap(vx::Key::Escape);
  EXPECT_EQ(slider(menu()->MusicVolumeSlider)->value(), 55);
  EXPECT_EQ(textOf("MusicVolText"), " 55% --> 41%");
}

// --- coins and the continue offer ---

TEST_F(InGameMenuTest, TheWalletNeverGoesNegativeNorWraps) {
  // A negative balance counts as 0 before adding: -40 + 50 gives 50, not 10. Taking 50 from 10
  // stops at 0, and a sum past the largest int stops there.
  const struct {
    int stored, add, after;
  } cases[] = {
      {-40, 0, 0},
      {-40, 50, 50},
      {10, -50, 0},
      {std::numeric_limits<int>::max() - 10, 50, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    store().setInt("coins", c.stored);
    game::CoinWallet::AddCoins(store(), c.add);
    EXPECT_EQ(store().getInt("coins", -1), c.after) << c.stored << " + " << c.add;
  }
  store().setInt("coins", -40);
  EXPECT_FALSE(game::CoinWallet::Spend(store(), 50));
  EXPECT_EQ(store().getInt("coins", 0), -40);  // a refused payment writes nothing
}

TEST_F(InGameMenuTest, PayingNeedsFiftyCoinsAndSpendsOnceWhenPressedTwice) {
  const struct {
    int coins, after;
    bool buttonsShown;
  } cases[] = {{49, 49, true}, {50, 0, false}, {120, 70, false}};
  for (const auto& c : cases) {
    SetUp();
    start("Menu");
    store().setInt("coins", c.coins);
    menu()->ShowButtons(true);
    menu()->PayCoinsButtonClick();
    // The row with 120 coins is the telling one: a second charge would leave 20, not 70. With 50
    // the second press could not be paid anyway.
    menu()->PayCoinsButtonClick();
    EXPECT_EQ(InGameMenu::GetCoins(store()), c.after) << c.coins;
  }
}

TEST_F(InGameMenuTest, WithoutALoadedVideoTheVideoButtonsDoNothing) {
  auto& noAds = dynamic_cast<vx::sdk::NoAds&>(context.ads());
  start("Menu");
  // Opening the scene may already have called the network; clearing the log leaves what the
  // buttons cause, one isLoaded question and no show.
  noAds.clearCalls();
  menu()->ShowButtons(true);
  menu()->Ad1ShowButtonClick();
  menu()->Ad2ShowButtonClick();
  EXPECT_EQ(noAds.calls(), std::vector<std::string>{"isLoaded"});
  EXPECT_FALSE(menu()->ContinueButtons && !menu()->ContinueButtons->activeSelf());
}

// A network that has a video: the buttons go, and the game goes on only when it completes.
// Every video is loaded; the test says when the shown one reports its reward.
struct LoadedVideo : vx::sdk::AdNetwork {
  std::map<vx::sdk::AdId, vx::sdk::AdListener> listeners;
  vx::sdk::AdListener pending;
  vx::sdk::AdId request(const vx::sdk::AdRequest&, vx::sdk::AdListener listener) override {
    // Ids run 1, 2, 3: the size before the insertion plus one equals the size after it, which is
    // returned. This holds because release() erases nothing.
    listeners[listeners.size() + 1] = std::move(listener);
    return listeners.size();
  }
  bool isLoaded(vx::sdk::AdId) const override { return true; }
  bool show(vx::sdk::AdId ad) override {
    // Kept for the test to call: show() itself reports nothing, so the time between showing and
    // reward can be checked.
    pending = listeners[ad];
    return true;
  }
  void hide(vx::sdk::AdId) override {}
  void setPosition(vx::sdk::AdId, vx::sdk::BannerPosition) override {}
  void release(vx::sdk::AdId) override {}
};

TEST_F(InGameMenuTest, AWatchedVideoContinuesWithoutPayingCoins) {
  auto owned = std::make_unique<LoadedVideo>();
  // Taken before ownership moves to the context; valid until setAds() replaces the network at the
  // end.
  LoadedVideo& video = *owned;
  context.setAds(std::move(owned));
  game::GlobalQV::m_sbContinuedGame = false;
  store().setInt("coins", 70);
  start("Menu");
  menu()->Ad1ShowButtonClick();
  ASSERT_TRUE(video.pending);
  // Showing the video is not enough; the flag waits for the Rewarded event.
  EXPECT_FALSE(game::GlobalQV::m_sbContinuedGame);
  video.pending(vx::sdk::AdEvent{vx::sdk::AdEventKind::Rewarded, 50, "coins"});
  EXPECT_TRUE(game::GlobalQV::m_sbContinuedGame);
  EXPECT_TRUE(game::GlobalQV::m_sbContinuedGameSkipInterstitial);
  // The event names 50 coins, yet the balance stays at 70: the reward is the continued game, not
  // money.
  EXPECT_EQ(InGameMenu::GetCoins(store()), 70);
  // The world goes first, since its menu requested videos from this network; then the network is
  // replaced and the static flags are cleared for later tests.
  world.reset();
  context.setAds(std::make_unique<vx::sdk::NoAds>());
  game::GlobalQV::m_sbContinuedGame = game::GlobalQV::m_sbContinuedGameSkipInterstitial = false;
}

TEST_F(InGameMenuTest, TheContinuePanelShowsTheCoinsTheAdStatusAndFlipsTheRemoveAdsText) {
  store().deleteKey("coins");
  start("Menu");
  vx::Object* go = world->instantiate(GameOverContinue::kTemplate);
  frames(1);
  auto* panel = go->get<GameOverContinue>();
  // The key was deleted above, so the panel itself has written it on opening.
  EXPECT_TRUE(store().hasKey("coins"));
  EXPECT_EQ(textOf("CoinsCountText"), "Coins Available: 0");
  EXPECT_EQ(textOf("Ad1StatusText"), "Ad Not Available");
  EXPECT_EQ(textOf("Ad2StatusText"), "Ad Not Available");
  EXPECT_EQ(textOf("RemoveAllAdsText"), "Remove All Ads ? Coming Soon");
  panel->RemoveAllAdsButtonClick();
  EXPECT_EQ(textOf("RemoveAllAdsText"), "Coming Soon; Keep Updating..");
  panel->RemoveAllAdsButtonClick();
  EXPECT_EQ(textOf("RemoveAllAdsText"), "Remove All Ads ? Coming Soon");
}

}  // namespace
