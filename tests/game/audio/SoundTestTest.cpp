/*
 * Drives the sound test scene through queued input events and its button handlers, then checks the
 * console text, the clip in use and the text field's editing rules. Tests start with clip 2 in
 * use, because the fixture sets the shared index to 1 and the scene's player steps it on. A
 * selection goes from the field through Enter or ClickSelectSound to the ingame player, whose
 * static instance and iClip are read back. The last test builds its own objects for the separate
 * music player that outlives a scene.
 */
#include <gtest/gtest.h>

#include "../GameWorldFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioPlayerManager.h"
#include "game/audio/AudioPlayerManagerIngame.h"
#include "game/audio/AudioTestSceneScript.h"

namespace {

struct SoundTest : game_test::GameWorld {
  SoundTest() : GameWorld(5) {}
  void SetUp() override {
    GameWorld::SetUp();
    // iClip is static and carries over from test to test, so it gets a known value before the
    // scene loads and the player steps it from 1 to 2.
    AudioPlayerManagerIngame::iClip = 1;
    world->service<vx::Audio>().addFolder(assets().root() / "music");
    ASSERT_TRUE(world->loadSceneNow(AudioTestSceneScript::kScene));
    world->stepFrames(1);
    screen = world->findComponent<AudioTestSceneScript>();
    ASSERT_NE(screen, nullptr);
  }
  vx::Input& input() { return world->service<vx::Input>(); }
  // Selects the clip field and types into it, a frame for each event.
  void type(const std::vector<vx::InputEvent>& events) {
    world->service<vx::UiSystem>().select(screen->InputField1.get());
    world->stepFrames(1);
    for (const auto& e : events) {
      input().queue(e);
      world->stepFrames(1);
      // The release comes a frame after the press, so no key is still down when the next event
      // arrives.
      if (e.kind == vx::InputEvent::Kind::KeyDown) {
        input().queue(vx::InputEvent::keyUp(e.key));
        world->stepFrames(1);
      }
    }
  }
  AudioTestSceneScript* screen = nullptr;
};

TEST_F(SoundTest, TheConsoleListsTheClipsAndTheOneInUse) {
  // The scene's player took the next clip, 2.
  EXPECT_EQ(AudioPlayerManagerIngame::iClip, 2);
  const std::string text = screen->console();
  const auto& clips = AudioPlayerManagerIngame::instance->audioClips;
  EXPECT_EQ(text, "[0] --> " + clips[0] + "\n[1] --> " + clips[1] + "\n[2] --> " + clips[2] + "\n[3] --> " + clips[3] +
                      "\n\n--->" + clips[2] + " ->> 2 " + clips[2]);
  EXPECT_FALSE(clips[0].empty());
}

// The clip field is a real text input: typing, Backspace, and Enter to select.
TEST_F(SoundTest, TypingANumberAndEnterSelectsAndPlaysThatClip) {
  // The field holds "3", then nothing, then "0". If Backspace did nothing, Enter would read 30
  // instead of 0.
  type({vx::InputEvent::typed("3"), vx::InputEvent::keyDown(vx::Key::Backspace), vx::InputEvent::typed("0"),
        vx::InputEvent::keyDown(vx::Key::Enter)});
  EXPECT_EQ(screen->InputField1->get<vx::TextField>()->text(), "0");
  EXPECT_EQ(AudioPlayerManagerIngame::iClip, 0);
  const auto& clips = AudioPlayerManagerIngame::instance->audioClips;
  EXPECT_EQ(AudioPlayerManagerIngame::instance->audio1->clip().name, clips[0]);
  const std::string tail = "\n\n" + clips[0] + " ->> 1";
  EXPECT_EQ(screen->console().substr(screen->console().size() - tail.size()), tail);
}

TEST_F(SoundTest, TextThatIsNotAClipNumberChangesNothing) {
  // The first three do not parse; "1a" shows that a leading digit is not enough. 9 and -1 do parse
  // but lie outside the four clips, 0 to 3, so they get the other message.
  const struct {
    const char* typed;
    const char* appended;
  } cases[] = {{"x", "\nParse Error\n"}, {"", "\nParse Error\n"}, {"1a", "\nParse Error\n"}, {"9", "\nNo Clip 9\n"},
               {"-1", "\nNo Clip -1\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    screen->InputField1->get<vx::TextField>()->setText(c.typed);
    const std::string before = screen->console();
    screen->ClickSelectSound();
    EXPECT_EQ(screen->console(), before + c.appended);
    EXPECT_EQ(AudioPlayerManagerIngame::iClip, 2);
  }
}

TEST_F(SoundTest, TheFieldKeepsToOneLineAndItsLength) {
  auto* field = screen->InputField1->get<vx::TextField>();
  // The newline and the tab are dropped and do not count toward the limit: 12345678 is left, and
  // its first six characters stay.
  field->setText("12\n3\t45678");
  EXPECT_EQ(field->text(), "123456");  // the layout allows 6
  std::string s = "a\xC3\xA9";          // a, e acute
  // The last character takes two bytes, C3 A9, and both must go; removing one would leave half a
  // character after the a.
  vx::utf8PopBack(s);
  EXPECT_EQ(s, "a");
}

TEST_F(SoundTest, ClearEmptiesTheConsoleAndBackGoesToTheMenu) {
  screen->ClickClear();
  EXPECT_EQ(screen->console(), "");
  screen->ClickBack();
  world->stepFrames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
}

// The single music player keeps the first of its kind across scenes; a later copy removes itself.
TEST_F(SoundTest, TheSingleMusicPlayerKeepsOnlyItsFirstCopy) {
  auto make = [&] {
    vx::Object* o = world->create("Music");
    o->add<vx::AudioSource>();
    auto* p = o->add<AudioPlayerManager>();
    p->Clip1 = "menu_muster";
    p->Clip2 = "level_siege";
    return o;
  };
  make();
  world->stepFrames(1);
  AudioPlayerManager* first = AudioPlayerManager::instance;
  ASSERT_NE(first, nullptr);
  // One frame after its creation the player is on Clip2. StopSound below puts it on Clip1, so the
  // clip name tells the two states apart.
  EXPECT_EQ(first->audio1->clip().name, "level_siege");
  vx::Ref<vx::Object> second = make();  // the copy may be gone after the frame
  world->stepFrames(1);
  EXPECT_TRUE(!second || second->isDestroyed() || AudioPlayerManager::instance == first);
  AudioPlayerManager::StopSound();
  EXPECT_EQ(first->audio1->clip().name, "menu_muster");
  ASSERT_TRUE(world->loadSceneNow("Empty"));
  world->stepFrames(1);
  EXPECT_EQ(AudioPlayerManager::instance, first);
}

}  // namespace
