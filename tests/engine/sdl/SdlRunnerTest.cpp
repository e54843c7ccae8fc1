/*
 * Runs the SDL runner against a real world in an off-screen window and checks drawing, timing,
 * input and display settings. The fixture holds the environment, world and runner; a test prepares
 * its world, calls open(), then queues SDL events, which reach the game through pumpEvents() and
 * take effect in stepped frames. The last two tests work without a runner: one asks about display
 * detection, the other about a thread's locale.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/SdlRunner.h"
#include "engine/sdl/SdlSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "tests/engine/store/TestSupport.h"

namespace {

// The runner in a window of SDL's off-screen video driver, asked for by name as a test may.
struct SdlRunnerTest : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the driver names are set before SDL
  // can start and restored after the runner and world are gone.
  vx::test::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
  vx::test::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
  vx::test::TempDir dir;
  vx::World world;
  std::unique_ptr<vx::sdl::SdlRunner> runner;

  void open() {
    vx::sdl::RunnerSettings s;
    s.window.width = 320;
    s.window.height = 180;
    s.window.vsync = false;
    // Same as the window size, so a window pixel is a game point and mouse positions need no
    // conversion.
    s.window.nativeSize = {320, 180};
    s.spriteFolder = dir.path();
    std::string error;
    runner = vx::sdl::SdlRunner::open(world, s, error);
    if (!runner) GTEST_SKIP() << "no off-screen window here: " << error;
  }
  // SDL copies the event into its queue, so the local may die on return; a result of 1 means it
  // was queued, neither filtered out nor failed.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
};

// Only GLX promises that showing a part of the back buffer leaves it as it was: the off-screen
// driver's window (EGL) is drawn whole every frame and shown by a swap.
TEST_F(SdlRunnerTest, AWindowWithoutPartialPresentsIsDrawnWholeEachFrame) {
  world.create("camera")->add<vx::Camera>();
  open();
  EXPECT_FALSE(runner->window().keepsBackBuffer());
  // The second frame is the telling one, as a first frame has nothing earlier to keep.
  for (int frame = 0; frame < 2; ++frame) {
    runner->draw();
    const std::vector<SDL_Rect>& drawn = runner->painter().outputChanges();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].w, 320);
    EXPECT_EQ(drawn[0].h, 180);
    runner->present();
  }
}

TEST_F(SdlRunnerTest, FramesAreExactlyOneThirtiethAndTheScreenshotIsTheWindow) {
  world.create("camera")->add<vx::Camera>();
  open();
  const auto png = (dir / "shot.png").string();
  ASSERT_TRUE(runner->screenshot(5, png));
  EXPECT_EQ(world.time().frameCount, 5);
  EXPECT_NEAR(world.time().time, 5.0 / 30, 1e-6);
  EXPECT_FLOAT_EQ(vx::Camera::main(world)->screenSize().x, 320);
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 180);
  SDL_FreeSurface(shot);
  // The result counts this call's frames, not the five already run.
  EXPECT_EQ(runner->run(3).frames, 3);
}

TEST_F(SdlRunnerTest, AClickOfTheMouseReachesTheUi) {
  vx::Object* canvas = world.create("canvas");
  canvas->add<vx::Canvas>();  // 1280 x 720 units on a 320 x 180 window: a quarter pixel each
  vx::Object* button = world.create("button", canvas);
  // 400 x 200 units come to 100 x 50 pixels, so a button under (160, 90) cannot also reach (10,
  // 10).
  button->add<vx::RectLayout>(vx::Vec2{400, 200});
  button->add<vx::Image>(vx::Color::white());
  int clicks = 0;
  button->add<vx::Button>([&clicks] { ++clicks; });
  open();
  push(mouse(SDL_MOUSEBUTTONDOWN, 160, 90));
  // Released two pixels from the press, which must still count as a click.
  push(mouse(SDL_MOUSEBUTTONUP, 162, 92));
  // Press and release both arrive before a frame runs, so neither may swallow the other.
  runner->pumpEvents();
  runner->stepFrame();
  runner->stepFrame();
  EXPECT_EQ(clicks, 1);
  push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));  // outside the button
  push(mouse(SDL_MOUSEBUTTONUP, 10, 10));
  runner->pumpEvents();
  runner->stepFrame();
  runner->stepFrame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlRunnerTest, FullScreenKeysAreTheWindowsAndTheGameDoesNotSeeThem) {
  open();
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  push(f11);
  runner->pumpEvents();
  runner->stepFrame();
  EXPECT_FALSE(world.service<vx::Input>().held(vx::Key::F11));
  EXPECT_TRUE(runner->window().fullscreen());
  SDL_Event altEnter{};
  altEnter.type = SDL_KEYDOWN;
  altEnter.key.keysym.scancode = SDL_SCANCODE_RETURN;
  // Alt is read from the key event's own modifiers; no separate Alt press is sent.
  altEnter.key.keysym.mod = KMOD_LALT;
  push(altEnter);
  runner->pumpEvents();
  runner->stepFrame();
  EXPECT_FALSE(world.service<vx::Input>().held(vx::Key::Enter));
  // Both shortcuts toggle one state: F11 switched it on, Alt+Enter switches it off.
  EXPECT_FALSE(runner->window().fullscreen());
}

TEST_F(SdlRunnerTest, TheWorldsDisplaySettingsReachTheWindowAndItsFullScreenKeyReachesThem) {
  auto& display = world.service<vx::platform::Display>();
  std::vector<vx::platform::DisplaySettings> kept;
  // The listener writes to a local, so the settings must not change after the test body ends.
  display.setListener([&](const vx::platform::DisplaySettings& s) { kept.push_back(s); });
  open();
  display.set({false, false, true});
  runner->pumpEvents();
  EXPECT_TRUE(runner->window().pixelExact());
  EXPECT_TRUE(runner->window().viewport().exact);
  display.set({true, false, true});
  runner->pumpEvents();
  EXPECT_TRUE(runner->window().fullscreen());

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  push(f11);
  runner->pumpEvents();
  EXPECT_FALSE(runner->window().fullscreen());
  EXPECT_FALSE(display.settings().fullscreen);
  // Two calls of set() and one F11 press make three reports; opening the window and applying
  // settings to it add none.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept.back(), (vx::platform::DisplaySettings{false, false, true}));
}

TEST(SdlDisplay, SdlsOwnStandInWindowIsNoDisplayUnlessAskedFor) {
  // SDL prefers the environment variable to a hint of normal priority, so it must be unset for the
  // hint below to count.
  vx::test::ScopedEnv video("SDL_VIDEODRIVER", nullptr);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::string why;
  EXPECT_FALSE(vx::sdl::displayAvailable(why));
  EXPECT_NE(why.find("no display"), std::string::npos);
  SDL_Quit();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}

// SDL's start sets the process's locale for a moment; a thread setting the game up beside it
// keeps the C locale (C.UTF-8 stands in here for a player's own: it differs in its characters).
TEST(SdlSession, AThreadBesideSdlsStartKeepsTheCLocaleWhateverTheProcesssIs) {
  // Copied because later setlocale calls may overwrite the returned text.
  const std::string before = setlocale(LC_ALL, nullptr);
  if (!setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  // MB_CUR_MAX is the longest character in bytes under the calling thread's locale: 1 in the C
  // locale, more in UTF-8, so it shows which one is in force.
  ASSERT_GT(MB_CUR_MAX, 1u);
  size_t inside = 0, after = 0;
  std::thread([&] {
    {
      const vx::sdl::ClassicLocaleHere classic;
      inside = MB_CUR_MAX;
    }
    // With the guard gone, the thread follows the process's locale again.
    after = MB_CUR_MAX;
  }).join();
  setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(inside, 1u);
  EXPECT_GT(after, 1u);
}

}  // namespace
