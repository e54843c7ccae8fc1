/*
 * Runs one panel in two roles: the pause menu of a level, and the volume options in scenes whose
 * name begins with "Menu". ShowMenu picks the role from the current scene and stores it in
 * bFromMainMenu, which resuming and the back keys then go by. A volume change travels from the
 * control to GameParams in the store, from there to the music and effect players, and last to the
 * labels, so the store has to be written before volumes are applied. onUpdate handles back presses
 * and a delayed preview sound, and registerTemplate builds the object and ties the layout's
 * handler names to the methods.
 */
#include "game/screens/InGameMenu.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioPlayerManagerIngame.h"
#include "game/battle/GameManager.h"
#include "game/battle/SoundManager.h"
#include "game/input/Controller.h"
#include "game/input/PauseKeys.h"
#include "game/progress/CoinWallet.h"
#include "game/progress/GameParams.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenLayout.h"
#include "game/vcont2/VController.h"

using game::GameParams;

namespace {

// Serves as the full name when loading the scene, but only as a prefix when ShowMenu tests the
// current one.
constexpr const char* kMenuScene = "Menu";

// 75 for 75.0, 12.5 for 12.5.
std::string shortest(float v) {
  // %g keeps six significant digits, so 33.333332 becomes "33.3333".
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Rounds to the nearest whole percent: 0.496 gives 50, where a plain cast would give 49.
std::string percent(float fraction) { return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))); }

}  // namespace

// The callback looks up ContinueButtons only when it is called, because the template fills that
// reference after the menu has been constructed.
InGameMenu::InGameMenu() : offer_([this](bool show) { game::setShown(ContinueButtons.get(), show); }) {}

void InGameMenu::onCreate() {
  registerInstance();
  // Applies the stored volumes as soon as the menu exists, whether or not the panel is ever
  // opened.
  LoadSoundSettings();
  strLab1 = strLab2 = strLab3 = "";
  // Closed from the start: a scene built during a frame (a level after the menu) is drawn once
  // before its behaviours start, and the panel would show for that frame.
  game::setShown(Panel1.get(), false);
}

void InGameMenu::onStart() {
  showAllSliderVolumes();
  game::setShown(Panel1.get(), false);
}

void InGameMenu::onDestroy() { unregisterInstance(); }

// Gives null both for an unset reference and for an object without a Slider, so callers test the
// result and a layout may lack a control.
vx::Slider* InGameMenu::slider(const vx::Ref<vx::Object>& o) const { return o ? o->get<vx::Slider>() : nullptr; }

// ------------------------------------------------------------------ opening and closing

void InGameMenu::ShowMenu(bool show) {
  // Reads the store again on each opening, so the controls show the current settings even if they
  // were changed elsewhere.
  if (show) LoadSoundSettings();
  // rfind with position 0 tests for a prefix: "Menu" and "Menu2" match, "GameMenu" does not. It is
  // worked out on closing too, as the choice of what to select below needs it.
  bFromMainMenu = world().currentScene().rfind(kMenuScene, 0) == 0;
  game::setShown(BackToMenuButton.get(), !bFromMainMenu);
  // Ending the game means nothing in the main menus.
  game::setShown(EndGameButton.get(), !bFromMainMenu);
  game::setText(game::ScreenLayout::labelOf(ResumeButtonText.get()), bFromMainMenu ? "Back To Menu" : "Resume Game");
  game::setText(game::ScreenLayout::labelOf(TitleText.get()), bFromMainMenu ? "Volume / Sound Options" : "Game Paused");
  game::setShown(Panel1.get(), show);
  // Restarts the count that onUpdate hands to PauseKeys::guardPassed, so the guard is measured
  // from this call.
  iFrameCount = 0;
  auto& ui = world().service<vx::UiSystem>();
  if (show) {
    if (FirstControlGo) ui.select(FirstControlGo.get());
  } else if (bFromMainMenu && MainMenu::instance && MainMenu::instance->VolumeOptionsButton) {
    ui.select(MainMenu::instance->VolumeOptionsButton.get());
  }
}

bool InGameMenu::GetShowMenu() const { return Panel1 && Panel1->activeSelf(); }

// In a main menu there is no game to resume, so closing the panel is enough. In a level the
// Controller's pause is lifted first and then the GameManager's.
void InGameMenu::ResumeGameButtonClick() {
  if (bFromMainMenu) {
    ShowMenu(false);
    return;
  }
  if (Controller* c = Controller::instance) {
    if (c->isGamePause) c->OnPauseImplementation();
    c->SetPause(false);
  }
  // With a GameManager the panel is not closed here; that is left to UnPauseGame. Only a scene
  // without one closes it directly.
  if (GameManager* gm = GameManager::instance) gm->UnPauseGame();
  else ShowMenu(false);
}

void InGameMenu::EndGameButtonClick() {
  // Hides the panel without ShowMenu, so neither the selection nor the frame count is touched
  // before the game ends.
  game::setShown(Panel1.get(), false);
  if (GameManager::instance) GameManager::instance->DoEndGame();
}

void InGameMenu::MainMenuButtonClick() { world().loadScene(kMenuScene); }

// ------------------------------------------------------------------ volumes

void InGameMenu::applyVolumes() const {
  // Music and effects are set by two separate classes, and both calls are needed after a change in
  // the store.
  AudioPlayerManagerIngame::SetVolume();
  SoundManager::SetVolume(context().store());
}

// The silent setters keep loading from coming back through the change handlers as if the player
// had moved a control. Controls that are absent are skipped, and the volumes are applied even if
// none exists.
void InGameMenu::LoadSoundSettings() {
  if (auto* s = slider(OverallVolumeSlider)) s->setValueSilently(static_cast<float>(GameParams::GetVolumeOverall(context().store())));
  if (auto* s = slider(MusicVolumeSlider)) s->setValueSilently(static_cast<float>(GameParams::GetVolumeMusic(context().store())));
  if (auto* s = slider(SoundVolumeSlider)) s->setValueSilently(static_cast<float>(GameParams::GetVolumeSound(context().store())));
  if (MuteToggle)
    if (auto* t = MuteToggle->get<vx::Toggle>()) t->setIsOnSilently(GameParams::GetMute(context().store()));
  applyVolumes();
}

void InGameMenu::MuteToggleChange() {
  const auto* t = MuteToggle ? MuteToggle->get<vx::Toggle>() : nullptr;
  // A missing toggle counts as not muted.
  GameParams::SetMute(context().store(), t && t->isOn(), true);
  applyVolumes();
  showAllSliderVolumes();
}

// Saves the value of the one slider that moved, told apart by object identity, so an unknown
// slider saves nothing. The labels are refreshed even when moved is null or has no Slider.
void InGameMenu::OnVolumeChanged(vx::Object* moved) {
  const auto* s = moved ? moved->get<vx::Slider>() : nullptr;
  if (s) {
    // The store holds whole numbers: a slider at 59.9 is saved as 59.
    const int value = static_cast<int>(s->value());  // truncated toward zero
    if (moved == OverallVolumeSlider.get()) GameParams::SetVolumeOverall(context().store(), value, true);
    else if (moved == MusicVolumeSlider.get()) GameParams::SetVolumeMusic(context().store(), value, true);
    else if (moved == SoundVolumeSlider.get()) GameParams::SetVolumeSound(context().store(), value, true);
    applyVolumes();
  }
  showAllSliderVolumes();
}

// Moves all three sliders silently first and then saves them one by one, because each
// OnVolumeChanged also redraws all three labels and would otherwise show a mix of old and new
// values. Button 0 gives 40, 50 and 50 for overall, music and sound. An index outside 0 to 2 moves
// nothing and saves the sliders as they stand.
void InGameMenu::VolumeLevelButtonClick(int iButton) {
  struct Preset {
    float overall, music, sound;
  };
  static constexpr Preset kPresets[] = {{40, 50, 50}, {60, 60, 60}, {70, 70, 70}};
  if (iButton >= 0 && iButton < 3) {
    const Preset& p = kPresets[iButton];
    if (auto* s = slider(OverallVolumeSlider)) s->setValueSilently(p.overall);
    if (auto* s = slider(MusicVolumeSlider)) s->setValueSilently(p.music);
    if (auto* s = slider(SoundVolumeSlider)) s->setValueSilently(p.sound);
  }
  OnVolumeChanged(OverallVolumeSlider.get());
  OnVolumeChanged(SoundVolumeSlider.get());
  OnVolumeChanged(MusicVolumeSlider.get());
}

// Plays a sample that fits the slider: the begin sound for music, a shot for effects, and both in
// turn for the overall volume.
void InGameMenu::RSliderButtonClick(vx::Object* which) {
  SoundManager* sounds = SoundManager::instance;
  if (!sounds || !which) return;  // a scene without sound effects has no preview
  if (which == OverallVolumeSlider.get()) startRoutine(PreviewOverall());
  else if (which == MusicVolumeSlider.get()) sounds->PlayGameBeginSound(0);
  else if (which == SoundVolumeSlider.get()) sounds->PlayShootSound();
}

vx::Routine InGameMenu::PreviewOverall() {
  if (SoundManager::instance) SoundManager::instance->PlayShootSound();
  // Leaves the second sound to onUpdate, which counts first and then tests for a count past this
  // one: set at frame 100 it is due at 160 and plays when the count reaches 161. Another preview
  // before then overwrites the number, so the begin sound plays once, later.
  iFrameTodoPlaySound = iFrameCount + 60;
  // A co_await is what makes this function a coroutine that can return a Routine. The second sound
  // does not depend on this wait.
  co_await vx::waitSeconds(0.3f);
}

// The music and effects labels show the slider's value and then the volume in effect: a slider at
// 50 with m_sfMusicVolume at 0.3 reads "50% --> 30%" after the prefix. Those volumes are static
// members of SoundManager, so SetVolume has to run first, as showAllSliderVolumes sees to.
void InGameMenu::ShowSliderVolume(vx::Object* which) {
  const auto* s = which ? which->get<vx::Slider>() : nullptr;
  if (!s) return;
  const std::string value = shortest(s->value());
  if (which == OverallVolumeSlider.get()) {
    game::setText(game::ScreenLayout::labelOf(OverallVolText.get()), strLab1 + " " + value + "%");
  } else if (which == MusicVolumeSlider.get()) {
    game::setText(game::ScreenLayout::labelOf(MusicVolText.get()),
                  strLab2 + " " + value + "% --> " + percent(SoundManager::m_sfMusicVolume) + "%");
  } else if (which == SoundVolumeSlider.get()) {
    game::setText(game::ScreenLayout::labelOf(SoundFxVolText.get()),
                  strLab3 + " " + value + "% --> " + percent(SoundManager::m_sfSoundVolume) + "%");
  }
}

void InGameMenu::showAllSliderVolumes() {
  SoundManager::SetVolume(context().store());  // the effective volumes the labels show
  ShowSliderVolume(OverallVolumeSlider.get());
  ShowSliderVolume(MusicVolumeSlider.get());
  ShowSliderVolume(SoundVolumeSlider.get());
}

// ------------------------------------------------------------------ coins

void InGameMenu::AddCoins(vx::Store& store, int n) { game::CoinWallet::AddCoins(store, n); }
int InGameMenu::GetCoins(const vx::Store& store) { return game::CoinWallet::GetCoins(store); }
// Goes through the shared offer rather than taking coins from the wallet here, so the offer's rule
// of paying at most once holds for this panel as well.
void InGameMenu::PayCoinsButtonClick() { offer_.PayCoinsButtonClick(context().store()); }

// ------------------------------------------------------------------ every frame

// A phone's back button always; the pause keys (Escape, Back, the pads' start buttons) when the
// panel was opened in a main menu or the game is paused.
bool InGameMenu::backPressed() const {
  if (vcont2::VController::IsRemoteBack()) return true;
  const bool paused = Controller::instance && Controller::instance->isGamePause;
  // PauseKeys::take is asked only when this menu may act on the key; in a running level the test
  // stops before it.
  return (bFromMainMenu || paused) && PauseKeys::take(world().service<vx::Input>());
}

void InGameMenu::onUpdate() {
  // The order matters: backPressed may take a key press, so it comes last and is not reached while
  // the panel is closed or the guard has not passed.
  if (GetShowMenu() && PauseKeys::guardPassed(iFrameCount) && backPressed()) {
    // Clears both start flags before resuming, so the press that closed the panel is not still set
    // for the next reader.
    vcont2::VController::StartBtn[0] = vcont2::VController::StartBtn[1] = false;
    ResumeGameButtonClick();
  }
  // Counts while the panel is closed too, so a preview sound still comes due after closing.
  ++iFrameCount;
  // -1 means that no sound is waiting. It is put back before playing, so each request plays once.
  if (iFrameTodoPlaySound != -1 && iFrameTodoPlaySound < iFrameCount) {
    iFrameTodoPlaySound = -1;
    if (SoundManager::instance) SoundManager::instance->PlayGameBeginSound(0);
  }
}

// ------------------------------------------------------------------ the template

void InGameMenu::registerTemplate(vx::World& world) {
  world.registerTemplate(kTemplate, [](vx::World& w) {
    vx::Object* root = w.create("InGameMenu");
    auto* menu = root->add<InGameMenu>();
    // The same template carries the scene's music.
    root->add<vx::AudioSource>();
    root->add<AudioPlayerManagerIngame>();
    // The handlers hold this reference and test it on each call, so one that fires after the menu
    // is gone does nothing.
    const vx::Ref<InGameMenu> self = menu;
    // Adapts a method without parameters to the handler form and drops the layout's argument.
    auto op = [self](void (InGameMenu::*fn)()) {
      return [self, fn](const std::string&) {
        if (auto* m = self.get()) (m->*fn)();
      };
    };
    // Here the layout's argument is the name of a control, looked up below root on each call. The
    // result can be null, which both methods used with it accept.
    auto onControl = [self, root](void (InGameMenu::*fn)(vx::Object*)) {
      return [self, fn, root](const std::string& name) {
        if (auto* m = self.get()) (m->*fn)(vx::UiLayout::find(root, name));
      };
    };
    const vx::UiHandlers handlers{
        {"ResumeGameButtonClick", op(&InGameMenu::ResumeGameButtonClick)},
        {"EndGameButtonClick", op(&InGameMenu::EndGameButtonClick)},
        {"MainMenuButtonClick", op(&InGameMenu::MainMenuButtonClick)},
        {"MuteToggleChange", op(&InGameMenu::MuteToggleChange)},
        {"OnVolumeChanged", onControl(&InGameMenu::OnVolumeChanged)},
        {"RSliderButtonClick", onControl(&InGameMenu::RSliderButtonClick)},
        {"VolumeLevelButtonClick",
         [self](const std::string& a) {
           // Only the first character counts: "2" gives 2. An empty argument gives -1, which is
           // outside the presets and so leaves the sliders where they are.
           if (auto* m = self.get()) m->VolumeLevelButtonClick(a.empty() ? -1 : a[0] - '0');
         }},
        {"Ad1ShowButtonClick", op(&InGameMenu::Ad1ShowButtonClick)},
        {"Ad2ShowButtonClick", op(&InGameMenu::Ad2ShowButtonClick)},
        {"PayCoinsButtonClick", op(&InGameMenu::PayCoinsButtonClick)},
        {"RemoveAllAdsButtonClick", op(&InGameMenu::RemoveAllAdsButtonClick)},
    };
    const game::ScreenLayout screen(w, kLayout, handlers,
                                    {{"RESUME", "ResumeGameButtonClick", ""}, {"MAIN MENU", "MainMenuButtonClick", ""}});
    // The layout has to hang below root, because onControl searches for its controls from there.
    if (vx::Object* ui = screen.root()) ui->setParent(root, false);
    auto field = [&](vx::Ref<vx::Object>& f, const char* name) { f = screen.get(name); };
    field(menu->Panel1, "Panel1");
    // Without an object named "Panel1" the layout's root takes its place, so showing, hiding and
    // GetShowMenu still have an object to work on.
    if (!menu->Panel1) menu->Panel1 = screen.root();
    field(menu->FirstControlGo, "FirstControlGo");
    field(menu->ContinueButtons, "ContinueButtons");
    field(menu->OverallVolumeSlider, "OverallVolumeSlider");
    field(menu->MusicVolumeSlider, "MusicVolumeSlider");
    field(menu->SoundVolumeSlider, "SoundVolumeSlider");
    field(menu->MuteToggle, "MuteToggle");
    field(menu->OverallVolText, "OverallVolText");
    field(menu->MusicVolText, "MusicVolText");
    field(menu->SoundFxVolText, "SoundFxVolText");
    field(menu->ResumeButton, "ResumeButton");
    field(menu->BackToMenuButton, "BackToMenuButton");
    field(menu->EndGameButton, "EndGameButton");
    field(menu->ResumeButtonText, "ResumeButtonText");
    field(menu->TitleText, "TitleText");
    field(menu->Ad1StatusText, "Ad1StatusText");
    field(menu->Ad2StatusText, "Ad2StatusText");
    field(menu->CoinsCountText, "CoinsCountText");
    field(menu->FirstButton, "FirstButton");
    return root;
  });
}
