#include <iostream>

#include "app/Run.h"

#ifdef VX_HAVE_SDL
#include <future>
#include <memory>
#include <string>

#include "app/LevelReport.h"
#include "app/Recording.h"
#include "app/Start.h"
#include "app/Startup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Display.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/DeviceInput.h"
#include "engine/sdl/SdlRunner.h"
#include "engine/sdl/SdlSession.h"
#include "game/levels/MapGame.h"
#include "game/scenes/LevelRun.h"

namespace app {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The window's game ends with the process, whose end takes the window, the GL context and its
// textures down at once, where SDL's orderly teardown takes some 15 ms: a release build leaves
// the runner to it, and with it the sound device, which SDL lets drain for a few buffers (some
// 30 ms) as it closes. The world and the context still shut down in order after the run (the
// store saved, the data folder's lock let go). A sanitized build
// takes everything down in order, so that its leak check sees all that is ours.
#ifdef VX_SANITIZED
constexpr bool kRunnerLeftToProcessEnd = false;
#else
constexpr bool kRunnerLeftToProcessEnd = true;
#endif

constexpr int kScreenshotFrames = 60;

// The level camera's view in art pixels, widened to 16:9: what one pixel of art is measured by.
vx::Vec2 nativeSize() {
  const float h = 2 * game::MapGame::kCameraHalfHeight * vx::SpriteSheet::kDefaultPixelsPerUnit;
  return {h * 16 / 9, h};
}

// Reads the level's game at the start of every frame (so after the one before it): a window
// run's summary.
struct WatchService : vx::Service {
  WatchService(vx::World& world, bool declineContinue) : watch(world, declineContinue) {}
  void beginFrame(vx::World& world) override {
    if (world.time().frameCount > 1) watch.afterFrame();
  }
  LevelWatch watch;
};

}  // namespace

int runWindowed(const Options& options, vx::Runtime& runtime, const std::function<int()>& setUp) {
  // The set-up reads numbers from the game's files: its thread keeps a locale of its own while
  // SDL's start changes the process's for a moment.
  auto setUpDone = std::async(std::launch::async, [&setUp] {
    const vx::sdl::ClassicLocaleHere classicNumbers;
    return setUp();
  });
  std::string error;
  auto session = vx::sdl::SdlSession::start(error);
  if (const int code = setUpDone.get(); code != 0) return code;
  if (!session) {
    std::cerr << "varnox2d: " << error << "\n";
    return 1;
  }

  vx::Context& context = runtime.context();
  vx::World& world = runtime.world();
  const auto spriteFolder = context.assets().root() / "sprites";
  auto& sprites = world.service<vx::SpriteLibrary>();
  if (sprites.size() == 0 && !sprites.loadFile((spriteFolder / "sprites.json").string()))
    vx::log::warn("no art manifest; the game is drawn without its pictures");
  const Start start = chooseStart(options, world);

  vx::sdl::RunnerSettings settings;
  settings.window.width = options.windowWidth;
  settings.window.height = options.windowHeight;
  const vx::platform::DisplaySettings& display = world.service<vx::platform::Display>().settings();
  settings.window.fullscreen = options.fullscreen || display.fullscreen;
  settings.window.vsync = display.vsync && options.screenshot.empty();  // a screenshot run goes as fast as it can
  settings.window.pixelExact = display.pixelExact;
  settings.window.nativeSize = nativeSize();
  settings.spriteFolder = spriteFolder;
  settings.fontFile = kFont;
  settings.soundEndsWithRun = true;  // the game ends when its one run does
  auto runner = vx::sdl::SdlRunner::open(world, settings, error, std::move(session));
  if (!runner) {
    std::cerr << "varnox2d: " << error << "\n";
    return 1;
  }
  struct LeftToProcessEnd {
    std::unique_ptr<vx::sdl::SdlRunner>& runner;
    ~LeftToProcessEnd() {
      if (!kRunnerLeftToProcessEnd) return;
      runner->releaseSound();
      (void)runner.release();
    }
  } leftToProcessEnd{runner};
  world.service<vx::Input>().setTouchScreenPresent(vx::sdl::DeviceInput::touchScreenPresent());
  if (options.input != "none") {  // a screenshot of a screen that keys lead to
    auto script = std::make_shared<vx::InputScript>(vx::InputScript::load(options.input));
    world.service<vx::Input>().setPoller([script](vx::Input& input, int64_t frame) { script->feed(input, frame); });
  }

  // A window's player answers a continue offer, unless a replay says its run declined it.
  LevelRunRequest request = start.request;
  if (options.replay.empty()) request.declineContinue = false;
  const auto recorder = startRecording(options, world);
  LevelWatch* watch = nullptr;
  if (start.level && start.request.phones) hostPhones(world);
  if (start.level) {
    if (!options.replay.empty()) world.service<vx::Input>().setOnlyPolled(true);
    watch = &world.addService(std::make_unique<WatchService>(world, request.declineContinue)).watch;
    LevelRun(world, request).start();
  } else {
    world.loadSceneNow(start.scene);
  }
  if (!options.screenshot.empty()) {
    const int64_t frames = options.frames >= 0 ? options.frames : kScreenshotFrames;
    if (!runner->screenshot(frames, options.screenshot)) {
      std::cerr << "varnox2d: cannot write the screenshot " << options.screenshot << "\n";
      return 1;
    }
    return 0;
  }
  const bool summarise = watch && (!options.record.empty() || !options.replay.empty());
  runtime.run(*runner, !options.replay.empty() ? request.frames : options.frames);
  if (!summarise) return 0;
  watch->afterFrame();  // the last frame's outcome
  const LevelRunReport report = watch->report();
  if (!finishRecording(options, context.assets(), recorder.get(), request, report.frames)) return 1;
  std::cout << levelReportJson(report, request) << "\n";
  return 0;
}

}  // namespace app

#else

namespace app {

int runWindowed(const Options&, vx::Runtime&, const std::function<int()>& setUp) {
  if (const int code = setUp(); code != 0) return code;
  std::cerr << "varnox2d: this build has no window (built without SDL); run with --headless\n";
  return 1;
}

}  // namespace app

#endif
