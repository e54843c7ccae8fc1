#include "game/screens/InGameMenu.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/audio/AudioPlayerManagerIngame.h"
#include "game/battle/GameManager.h"
#include "game/input/Controller.h"
#include "game/battle/SoundManager.h"
#include "game/input/PauseKeys.h"
#include "game/progress/GameParams.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenLayout.h"

#include <cmath>
#include <cstdio>

void InGameMenu::onCreate() {
  registerInstance();
  strLab1 = strLab2 = strLab3 = "";
}

void InGameMenu::onStart() {
  for (auto* o : {OverallVolumeSlider.get(), MusicVolumeSlider.get(), SoundVolumeSlider.get()}) ShowSliderVolume(o);
  if (Panel1) Panel1->setActive(false);
}

void InGameMenu::onDestroy() {
  unregisterInstance();
}

void InGameMenu::onUpdate() {
  ++iFrameCount;
  // The pause keys resume here, as the full menu's resume button will, behind the same guard
  // that keeps the press which opened the menu from closing it. The continue offer is the
  // continue panel's to answer.
  if (mayResume() && PauseKeys::take(world().service<vx::Input>())) Resume();
}

bool InGameMenu::mayResume() const {
  if (!GetShowMenu() || !PauseKeys::guardPassed(iFrameCount)) return false;
  const GameManager* gm = GameManager::instance;
  return !(gm && gm->bCheckContinue);
}

void InGameMenu::Resume() {
  if (Controller* c = Controller::instance) {
    if (c->isGamePause) c->OnPauseImplementation();
    c->SetPause(false);
  }
  if (GameManager* gm = GameManager::instance) gm->UnPauseGame();
  else ShowMenu(false);
}

void InGameMenu::ResumeGameButtonClick() {
  if (bFromMainMenu) ShowMenu(false);
  else Resume();
}

void InGameMenu::EndGameButtonClick() {
  if (Panel1) Panel1->setActive(false);
  if (GameManager* gm = GameManager::instance) gm->DoEndGame();
}

void InGameMenu::MainMenuButtonClick() { world().loadScene("Menu"); }

void InGameMenu::ShowMenu(bool show) {
  if (show) LoadSoundSettings();
  bFromMainMenu = world().currentScene().rfind("Menu", 0) == 0;
  if (bFromMainMenu) {
    game::setShown(BackToMenuButton.get(), false);
    game::setShown(EndGameButton.get(), false);
    game::setText(game::ScreenLayout::labelOf(ResumeButtonText.get()), "Back To Menu");
    game::setText(game::ScreenLayout::labelOf(TitleText.get()), "Volume / Sound Options");
  } else {
    game::setText(game::ScreenLayout::labelOf(TitleText.get()), "Game Paused");
    game::setShown(BackToMenuButton.get(), true);
    game::setShown(EndGameButton.get(), true);
    game::setText(game::ScreenLayout::labelOf(ResumeButtonText.get()), "Resume Game");
  }
  if (Panel1) Panel1->setActive(show);
  iFrameCount = 0;
  auto& ui = world().service<vx::UiSystem>();
  if (show && FirstControlGo) ui.select(FirstControlGo.get());
  if (!show && bFromMainMenu && MainMenu::instance && MainMenu::instance->VolumeOptionsButton)
    ui.select(MainMenu::instance->VolumeOptionsButton.get());
}

bool InGameMenu::GetShowMenu() const { return Panel1 && Panel1->activeSelf(); }

namespace {

vx::Slider* sliderOf(const vx::Ref<vx::Object>& o) { return o ? o->get<vx::Slider>() : nullptr; }

// 75 for 75.0: the shortest general form.
std::string shortest(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

void InGameMenu::applyVolumes() {
  AudioPlayerManagerIngame::SetVolume();
  SoundManager::SetVolume();
}

void InGameMenu::LoadSoundSettings() {
  if (auto* s = sliderOf(OverallVolumeSlider)) s->setValueSilently(static_cast<float>(game::GameParams::GetVolumeOverall()));
  if (auto* s = sliderOf(MusicVolumeSlider)) s->setValueSilently(static_cast<float>(game::GameParams::GetVolumeMusic()));
  if (auto* s = sliderOf(SoundVolumeSlider)) s->setValueSilently(static_cast<float>(game::GameParams::GetVolumeSound()));
  if (auto* t = MuteToggle ? MuteToggle->get<vx::Toggle>() : nullptr) t->setIsOnSilently(game::GameParams::GetMute());
  applyVolumes();
  for (auto* o : {OverallVolumeSlider.get(), MusicVolumeSlider.get(), SoundVolumeSlider.get()}) ShowSliderVolume(o);
}

void InGameMenu::MuteToggleChange() {
  if (auto* t = MuteToggle ? MuteToggle->get<vx::Toggle>() : nullptr) game::GameParams::SetMute(t->isOn(), true);
  applyVolumes();
  for (auto* o : {OverallVolumeSlider.get(), MusicVolumeSlider.get(), SoundVolumeSlider.get()}) ShowSliderVolume(o);
}

void InGameMenu::OnVolumeChanged(vx::Object* slider) {
  auto* s = slider ? slider->get<vx::Slider>() : nullptr;
  if (s) {
    const int v = static_cast<int>(s->value());  // truncated toward zero
    if (slider == OverallVolumeSlider.get()) game::GameParams::SetVolumeOverall(v, true);
    else if (slider == MusicVolumeSlider.get()) game::GameParams::SetVolumeMusic(v, true);
    else if (slider == SoundVolumeSlider.get()) game::GameParams::SetVolumeSound(v, true);
    applyVolumes();
  }
  for (auto* o : {OverallVolumeSlider.get(), MusicVolumeSlider.get(), SoundVolumeSlider.get()}) ShowSliderVolume(o);
}

void InGameMenu::VolumeLevelButtonClick(int iButton) {
  const int presets[3][3] = {{40, 50, 50}, {60, 60, 60}, {70, 70, 70}};
  if (iButton >= 0 && iButton <= 2) {
    if (auto* s = sliderOf(OverallVolumeSlider)) s->setValueSilently(static_cast<float>(presets[iButton][0]));
    if (auto* s = sliderOf(MusicVolumeSlider)) s->setValueSilently(static_cast<float>(presets[iButton][1]));
    if (auto* s = sliderOf(SoundVolumeSlider)) s->setValueSilently(static_cast<float>(presets[iButton][2]));
  }
  OnVolumeChanged(OverallVolumeSlider.get());
  OnVolumeChanged(SoundVolumeSlider.get());
  OnVolumeChanged(MusicVolumeSlider.get());
}

void InGameMenu::ShowSliderVolume(vx::Object* slider) {
  auto* s = slider ? slider->get<vx::Slider>() : nullptr;
  if (!s) return;
  const bool mute = game::GameParams::GetMute();
  const float overall = static_cast<float>(game::GameParams::GetVolumeOverall()) / 100.0f;
  auto effective = [&](int part) {
    return mute ? 0L : std::lround(overall * static_cast<float>(part) / 100.0f * 100.0f);
  };
  if (slider == OverallVolumeSlider.get()) {
    game::setText(game::ScreenLayout::labelOf(OverallVolText.get()), strLab1 + " " + shortest(s->value()) + "%");
  } else if (slider == MusicVolumeSlider.get()) {
    game::setText(game::ScreenLayout::labelOf(MusicVolText.get()), strLab2 + " " + shortest(s->value()) + "% --> " +
                                                                      std::to_string(effective(game::GameParams::GetVolumeMusic())) + "%");
  } else if (slider == SoundVolumeSlider.get()) {
    game::setText(game::ScreenLayout::labelOf(SoundFxVolText.get()), strLab3 + " " + shortest(s->value()) + "% --> " +
                                                                        std::to_string(effective(game::GameParams::GetVolumeSound())) + "%");
  }
}

void InGameMenu::registerTemplate(vx::World& world) {
  world.registerTemplate(kTemplate, [](vx::World& w) {
    vx::Object* root = w.create("InGameMenu");
    root->add<vx::RectLayout>()->stretch();
    auto* menu = root->add<InGameMenu>();
    // The same template carries the scene's music.
    root->add<vx::AudioSource>();
    root->add<AudioPlayerManagerIngame>();
    const vx::Ref<InGameMenu> self = menu;
    auto op = [self](void (InGameMenu::*fn)()) {
      return [self, fn](const std::string&) {
        if (auto* m = self.get()) (m->*fn)();
      };
    };
    auto control = [self](const std::string& name) -> vx::Object* {
      return self ? vx::UiLayout::find(&self->object(), name) : nullptr;
    };
    const vx::UiHandlers handlers{
        {"ResumeGameButtonClick", op(&InGameMenu::ResumeGameButtonClick)},
        {"EndGameButtonClick", op(&InGameMenu::EndGameButtonClick)},
        {"MainMenuButtonClick", op(&InGameMenu::MainMenuButtonClick)},
        {"MuteToggleChange", op(&InGameMenu::MuteToggleChange)},
        {"OnVolumeChanged", [self, control](const std::string& a) { if (self) self->OnVolumeChanged(control(a)); }},
        {"VolumeLevelButtonClick", [self](const std::string& a) { if (self) self->VolumeLevelButtonClick(a.empty() ? -1 : a[0] - '0'); }},
    };
    const game::ScreenLayout screen(w, "InGameMenu", handlers, {{"RESUME", "ResumeGameButtonClick", ""}});
    if (vx::Object* built = screen.root()) built->setParent(root, false);
    menu->Panel1 = screen.get("Panel1");
    if (!menu->Panel1) menu->Panel1 = screen.root();
    auto field = [&](vx::Ref<vx::Object>& f, const char* name) { f = screen.get(name); };
    field(menu->FirstControlGo, "FirstControlGo");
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
    if (!menu->FirstControlGo) menu->FirstControlGo = menu->ResumeButton;
    return root;
  });
}
