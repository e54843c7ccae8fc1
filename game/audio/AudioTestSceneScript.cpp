/*
 * Drives the music player of its own scene from buttons and a text field, and reports in a text
 * label. The build step adds the component and wires the widgets; creation brings in the menu
 * template that carries the player, and the start lists the clips. Playback buttons act straight
 * on the player's audio source, while selecting a clip goes through the player's shared index. The
 * label's text is the only record of what was reported.
 */
#include "game/audio/AudioTestSceneScript.h"

#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioPlayerManagerIngame.h"
#include "game/screens/InGameMenu.h"
#include "game/screens/ScreenLayout.h"

namespace {

// Looked up on each use, not stored, because the registered player changes with the scene; null
// when there is none.
vx::AudioSource* music() {
  auto* player = AudioPlayerManagerIngame::instance;
  return player ? player->audio1 : nullptr;
}

// Gives "" both without a player and for an index past the list, so callers can print the result
// unchecked.
std::string clipName(size_t i) {
  auto* player = AudioPlayerManagerIngame::instance;
  return player && i < player->audioClips.size() ? player->audioClips[i] : "";
}

}  // namespace

void AudioTestSceneScript::onCreate() {
  // Without the template no player is made here, and the playback buttons then find no source and
  // do nothing.
  if (world().hasTemplate(InGameMenu::kTemplate)) BackGroundMusicPrefabGo = world().instantiate(InGameMenu::kTemplate);
}

std::string AudioTestSceneScript::currentClipName() {
  auto* source = music();
  return source ? source->clip().name : "";
}

void AudioTestSceneScript::onStart() {
  std::string text;
  for (size_t i = 0; i < 4; ++i) text.append("[").append(std::to_string(i)).append("] --> ").append(clipName(i)).append("\n");
  const int clip = AudioPlayerManagerIngame::iClip;
  // Shows the source's actual clip beside the index and the name the list has for it, so a
  // mismatch between the two can be seen.
  text += "\n--->" + currentClipName() + " ->> " + std::to_string(clip) + " " + clipName(static_cast<size_t>(clip));
  game::setText(game::ScreenLayout::labelOf(TextConsole.get()), text);
  if (DefaultButton) world().service<vx::UiSystem>().select(DefaultButton.get());
}

// Reads the text back from the label, which append relies on to add to it; a missing label counts
// as empty.
std::string AudioTestSceneScript::console() const {
  auto* l = game::ScreenLayout::labelOf(TextConsole.get());
  return l ? l->text() : "";
}

void AudioTestSceneScript::append(const std::string& s) {
  game::setText(game::ScreenLayout::labelOf(TextConsole.get()), console() + s);
}

void AudioTestSceneScript::ClickPlay() {
  append("\n\n" + currentClipName() + " ->> " + std::to_string(AudioPlayerManagerIngame::iClip + 1));
  if (auto* source = music()) source->play();
}

void AudioTestSceneScript::ClickPause() {
  if (auto* source = music()) source->pause();
}

void AudioTestSceneScript::ClickResume() {
  if (auto* source = music()) source->resume();
}

void AudioTestSceneScript::ClickStop() {
  if (auto* source = music()) source->stop();
}

void AudioTestSceneScript::ClickClear() { game::setText(game::ScreenLayout::labelOf(TextConsole.get()), ""); }

void AudioTestSceneScript::ClickSelectSound() {
  auto* field = InputField1 ? InputField1->get<vx::TextField>() : nullptr;
  const std::string typed = field ? field->text() : "";
  int n = 0;
  const char* end = typed.data() + typed.size();
  // The whole text has to be a number: "2" passes, while "2x" stops before the end, and " 2", "+2"
  // or a value too large for int gives an error.
  const auto [at, error] = std::from_chars(typed.data(), end, n);
  if (typed.empty() || error != std::errc{} || at != end) {
    append("\nParse Error\n");
    return;
  }
  // A number outside the list selects nothing.
  if (n < 0 || n >= 4) {
    append("\nNo Clip " + std::to_string(n) + "\n");
    return;
  }
  // Selecting only swaps the clip, so ClickPlay follows to start it and write the console line.
  AudioPlayerManagerIngame::SelectSoundIndex(n);
  ClickPlay();
}

// The reloaded screen brings a new music player, which moves the index on by one: with clip 2 in
// use, the reload comes back with clip 3.
void AudioTestSceneScript::ClickReload() { world().loadScene(world().currentScene()); }

// Logs the widget the UI system has selected, or nothing if none is; the wrapper in build calls it
// ahead of each button's own action.
void AudioTestSceneScript::ClickAnyButton() {
  if (vx::Object* selected = world().service<vx::UiSystem>().selected())
    vx::log::info("Button Pressed: ", selected->name());
}

void AudioTestSceneScript::ClickBack() { world().loadScene("Menu"); }

void AudioTestSceneScript::build(vx::World& world) {
  vx::Object* host = world.create("AudioTestScene");
  auto* screen = host->add<AudioTestSceneScript>();
  // The handlers capture this Ref and check it on every click, so a click that comes after the
  // screen is gone does nothing.
  const vx::Ref<AudioTestSceneScript> self = screen;
  // Turns a member function into a UI handler; the string the UI passes is ignored.
  auto op = [self](void (AudioTestSceneScript::*fn)()) {
    return [self, fn](const std::string&) {
      if (auto* s = self.get()) {
        s->ClickAnyButton();
        (s->*fn)();
      }
    };
  };
  const vx::UiHandlers handlers{
      {"ClickPlay", op(&AudioTestSceneScript::ClickPlay)},
      {"ClickPause", op(&AudioTestSceneScript::ClickPause)},
      {"ClickResume", op(&AudioTestSceneScript::ClickResume)},
      {"ClickStop", op(&AudioTestSceneScript::ClickStop)},
      {"ClickClear", op(&AudioTestSceneScript::ClickClear)},
      {"ClickSelectSound", op(&AudioTestSceneScript::ClickSelectSound)},
      {"ClickReload", op(&AudioTestSceneScript::ClickReload)},
      {"ClickBack", op(&AudioTestSceneScript::ClickBack)},
  };
  const game::ScreenLayout layout(world, kLayout, handlers,
                                  {{"PLAY", "ClickPlay", ""}, {"STOP", "ClickStop", ""}, {"BACK", "ClickBack", ""}});
  // Under the host, the widgets belong to the screen's object; false is passed for setParent's
  // second argument.
  if (vx::Object* root = layout.root()) root->setParent(host, false);
  // Filled in only after the component was added, so onCreate must not count on these; onStart
  // uses the console and the default button.
  screen->TextConsole = layout.get("TextConsole");
  screen->InputField1 = layout.get("InputField1");
  screen->DefaultButton = layout.get("PlayButton");
}
