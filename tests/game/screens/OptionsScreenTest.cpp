// The options screen, driven by input scripts as a player's keys would drive it.
#include <memory>

#include "MenuFixture.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Display.h"
#include "engine/ui/Toggle.h"
#include "game/battle/Player.h"
#include "game/input/Controller.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/OptionsScreen.h"
#include "tests/engine/store/TestSupport.h"

namespace {

namespace keys = game::keys;

// A key pushed and let go, the next one 4 frames later: "4 key down Enter", "5 key up Enter".
std::string taps(const std::vector<std::string>& names) {
  // Each name takes four frames: down, up, and two quiet ones. For {"Enter", "G"} the script has
  // Enter down at 1 and up at 2, then G down at 5 and up at 6.
  std::string script;
  int frame = 1;
  for (const auto& k : names) {
    script += std::to_string(frame) + " key down " + k + "\n" + std::to_string(frame + 1) + " key up " + k + "\n";
    frame += 4;
  }
  return script;
}

// These tests keep the store in a file in a temporary folder, because several of them close it and
// start again from what was saved.
struct OptionsScreenTest : game_test::MenuWorld {
  vx::test::TempDir dir;

  void SetUp() override {
    MenuWorld::SetUp();
    ASSERT_TRUE(store().openFile(dir / "store.sqlite"));
    newWorld();  // its display settings come from this store
  }
  // Plays the script from the next frame on, and a few quiet frames after it.
  void play(const std::string& text) {
    // The script is shared because the poller keeps its own copy of the pointer, while this
    // function still asks it for its last frame.
    auto script = std::make_shared<vx::InputScript>(vx::InputScript::parse(text));
    ASSERT_TRUE(script->ok()) << script->errors().front().text();
    // Script frames count from 1. Subtracting the current frame count makes the next world frame
    // number 1, wherever the test has got to.
    const int64_t before = world->time().frameCount;
    input().setPoller([script, before](vx::Input& in, int64_t frame) { script->feed(in, frame - before); });
    // Two taps end at frame 6, so ten frames are stepped: the script and four quiet ones.
    frames(static_cast<int>(script->lastFrame()) + 4);
    // Without this the finished script would still be polled in later frames.
    input().setPoller(nullptr);
  }
  // From the main menu's first button: OPTIONS, then its KEYS AND VIDEO button.
  void openFromMenu() {
    start("Menu");
    play(taps({"Down", "Down", "Enter", "Down", "Down", "Enter"}));
    ASSERT_EQ(world->currentScene(), OptionsScreen::kScene);
  }
  // As the game starts again: the store closed and opened, a new world on it.
  void restart() {
    // The world uses the store, so it is destroyed before the store closes. The new world comes
    // last and reads what the file kept.
    world.reset();
    store().close();
    ASSERT_TRUE(store().openFile(dir / "store.sqlite"));
    newWorld();
  }
  Player* playerOne() {
    // Players are numbered from 0 here, whereas the stored key names count them from 1.
    for (auto* p : world->findComponents<Player>(true))
      if (p->id == 0) return p;
    return nullptr;
  }
  // Level 1 of set 1 for one player, the given key held once it runs: whether it fired.
  bool firesWith(vx::Key key) {
    // The level set and player count are set first, because the load call itself is given only the
    // level number.
    game::GameParams::SetLevelSet(store(), 1);
    game::GlobalQV::SetPlayerCount(1);
    game::MapLoader::Application_LoadLevel(*world, 1);
    frames(3);
    Player* p = playerOne();
    if (!p) return false;
    input().queue(vx::InputEvent::keyDown(key));
    frames(1);
    // Read while the key is still down. The release that follows keeps the key from being held
    // into the next check.
    const bool fired = p->isFire;
    input().queue(vx::InputEvent::keyUp(key));
    frames(1);
    return fired;
  }
  bool toggleOn(const std::string& name) {
    vx::Object* o = find(name);
    auto* t = o ? o->get<vx::Toggle>() : nullptr;
    // A missing object or toggle reads as off.
    return t && t->isOn();
  }
};

TEST_F(OptionsScreenTest, FireRemappedToSpaceFiresWithSpaceAndStillDoesAfterARestart) {
  openFromMenu();
  EXPECT_EQ(selectedName(), "KeyP1Up");
  // Four Downs lead from UP to FIRE. Enter starts the wait for a key, and Space is then taken as
  // the new binding instead of pressing the button.
  play(taps({"Down", "Down", "Down", "Down", "Enter", "Space"}));
  EXPECT_EQ(textOf("KeyP1Fire"), "FIRE   Space");
  EXPECT_EQ(textOf("MessageText"), "PLAYER 1 FIRE: Space");
  EXPECT_EQ(selectedName(), "KeyP1Fire") << "the key taken moved nothing";
  play(taps({"Escape"}));
  EXPECT_EQ(world->currentScene(), "Menu");
  EXPECT_TRUE(shown("OptionsPanel")) << "back where the screen was opened";
  EXPECT_EQ(selectedName(), "OptionsScreenButton");

  // Each call loads the level anew, so the key has to work in a level started after the change.
  EXPECT_TRUE(firesWith(vx::Key::Space));
  EXPECT_FALSE(firesWith(vx::Key::L));
  restart();
  // Action 4 is FIRE and action 0 is UP.
  EXPECT_EQ(keys::read(store(), keys::playerKey(1, 4)), "Space");
  EXPECT_TRUE(firesWith(vx::Key::Space));
}

TEST_F(OptionsScreenTest, AKeyThatIsAnotherActionsIsRefusedWithAMessageAndAnotherMayFollow) {
  openFromMenu();
  play(taps({"Enter", "G"}));
  // A refused key does not end the wait, so a second key can be offered without choosing the
  // action again.
  EXPECT_TRUE(world->findComponent<OptionsScreen>()->capturing());
  EXPECT_EQ(textOf("MessageText"), "G is already PLAYER 2 FIRE. Press another key for PLAYER 1 UP, or Escape");
  play(taps({"Down"}));
  EXPECT_EQ(selectedName(), "KeyP1Up") << "a menu key while waiting is a key offered, not a move";
  EXPECT_EQ(textOf("MessageText"), "Down is already PLAYER 1 DOWN. Press another key for PLAYER 1 UP, or Escape");
  play(taps({"Escape"}));
  EXPECT_FALSE(world->findComponent<OptionsScreen>()->capturing());
  EXPECT_EQ(world->currentScene(), OptionsScreen::kScene) << "Escape ended the wait only";
  EXPECT_EQ(textOf("KeyP1Up"), "UP   Up");
  EXPECT_EQ(keys::read(store(), keys::playerKey(1, 0)), "Up");
  play(taps({"Enter", "I", "Down"}));
  EXPECT_EQ(textOf("KeyP1Up"), "UP   I");
  EXPECT_EQ(selectedName(), "KeyP1Down") << "the menu keys work again";
}

TEST_F(OptionsScreenTest, ResetPutsBothPlayersKeysBack) {
  openFromMenu();
  // Right moves from player one's UP to player two's, so both players have a changed key before
  // the reset.
  play(taps({"Enter", "I", "Right", "Enter", "K"}));
  ASSERT_EQ(textOf("KeyP2Up"), "UP   K");
  auto* screen = world->findComponent<OptionsScreen>();
  screen->ResetKeys();
  EXPECT_EQ(textOf("KeyP1Up"), "UP   Up");
  EXPECT_EQ(textOf("KeyP2Up"), "UP   W");
  EXPECT_EQ(keys::read(store(), keys::playerKey(2, 0)), "W");
}

TEST_F(OptionsScreenTest, TheWindowAndPadSwitchesSurviveARestart) {
  openFromMenu();
  EXPECT_FALSE(toggleOn("FullscreenToggle"));
  EXPECT_TRUE(toggleOn("VsyncToggle"));
  // Over to the window's switches: full screen on, vsync off, pixel-exact on, rumble off.
  play(taps({"Right", "Right", "Enter", "Down", "Enter", "Down", "Enter", "Down", "Enter"}));
  EXPECT_EQ(selectedName(), "RumbleToggle");
  // The order is full screen, vsync, pixel-exact.
  const vx::platform::DisplaySettings want{true, false, true};
  EXPECT_EQ(world->service<vx::platform::Display>().settings(), want);
  restart();
  // Checked before the options screen is opened again, so the values must come from the new
  // world's own start and not from the screen applying them.
  EXPECT_EQ(world->service<vx::platform::Display>().settings(), want) << "what the window opens with";
  EXPECT_EQ(keys::read(store(), keys::kRumble), 0);
  start(OptionsScreen::kScene);
  EXPECT_TRUE(toggleOn("FullscreenToggle"));
  EXPECT_FALSE(toggleOn("VsyncToggle"));
  EXPECT_TRUE(toggleOn("PixelExactToggle"));
  EXPECT_FALSE(toggleOn("RumbleToggle"));
  // This switch was not touched and must keep its initial state.
  EXPECT_TRUE(toggleOn("ControlsHintToggle"));
}

TEST_F(OptionsScreenTest, TheMouseChoosesAnActionAndFlipsASwitch) {
  start(OptionsScreen::kScene);
  // Presses and releases at the centre of the object's rectangle, then steps a frame. The object
  // must exist, since the lookup is not checked.
  auto click = [&](const std::string& name) {
    const vx::Rect r = find(name)->get<vx::RectLayout>()->rect();
    const vx::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    ui().pointerDown(vx::kMousePointer, at);
    ui().pointerUp(vx::kMousePointer, at);
    frames(1);
  };
  click("KeyP2Fire");
  // The dots take the place of the key name while the screen waits for one.
  EXPECT_EQ(textOf("KeyP2Fire"), "FIRE   ...");
  play(taps({"H"}));
  EXPECT_EQ(textOf("KeyP2Fire"), "FIRE   H");
  click("PixelExactToggle");
  EXPECT_TRUE(toggleOn("PixelExactToggle"));
  EXPECT_TRUE(world->service<vx::platform::Display>().settings().pixelExact);
  click("BackButton");
  // Leaving the screen needs one more frame than the click itself, as the scene changes
  // afterwards.
  frames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
}

TEST_F(OptionsScreenTest, APadMovesChoosesCancelsAndGoesBack) {
  start(OptionsScreen::kScene);
  input().queue(vx::InputEvent::connect(1, "Pad"));
  frames(1);
  padTap(vx::pad::DpadRight);
  EXPECT_EQ(selectedName(), "KeyP2Up");
  padTap(vx::pad::South);
  EXPECT_TRUE(world->findComponent<OptionsScreen>()->capturing());
  // While a key is awaited, the pad's Back only cancels the wait and the old W stays. The same
  // button pressed again below leaves the screen.
  padTap(vx::pad::BackButton);
  EXPECT_FALSE(world->findComponent<OptionsScreen>()->capturing());
  EXPECT_EQ(textOf("KeyP2Up"), "UP   W");
  frames(1);
  padTap(vx::pad::BackButton);
  frames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
}

}  // namespace
