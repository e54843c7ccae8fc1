/*
 * Joins a World to an SDL window. Opening builds the session, window, caches, painter and sound in
 * the order they depend on each other, and run hands the world to FrameLoop, which calls back into
 * this class. Within a frame, pumpEvents feeds the device input, the world steps, draw collects
 * sprites and then UI into one list for the painter, and present shows what the painter reports as
 * changed. A present must therefore follow a draw. The last frame sized for and the last display
 * revision applied are remembered, so unchanged state costs little.
 */
#include "engine/sdl/SdlRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/StopSignal.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/Links.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/AtlasPacking.h"
#include "engine/sdl/DeviceInput.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/PointerRouting.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"

namespace vx::sdl {

namespace {

// Every PNG under the art folder, as names relative to it (the manifest's way of naming them).
std::vector<std::string> picturesIn(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty list; a failing increment ends the
  // scan with the names found so far.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".png")
      files.push_back(std::filesystem::relative(it->path(), folder).generic_string());
  // Directory iteration has no defined order; sorting gives the packer the same list on every run.
  std::sort(files.begin(), files.end());
  return files;
}

// For the start-up benchmark (scripts/bench-startup.sh): the wall clock when the first frame
// was on screen, appended to the file that VX_FIRST_FRAME_FILE names.
void noteFirstFrame() {
  const char* file = std::getenv("VX_FIRST_FRAME_FILE");
  // Unset or empty means no benchmark is running.
  if (!file || !*file) return;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (std::FILE* f = std::fopen(file, "a")) {
    std::fprintf(f, "%lld\n", static_cast<long long>(ns));
    std::fclose(f);
  }
}

}  // namespace

SdlRunner::SdlRunner(World& world, std::unique_ptr<SdlSession> session) : world_(world), session_(std::move(session)) {}

std::unique_ptr<SdlRunner> SdlRunner::open(World& world, const RunnerSettings& settings, std::string& error,
                                           std::unique_ptr<SdlSession> session) {
  if (!session) session = SdlSession::start(error);
  if (!session) return nullptr;
  if (!session->textStarted()) log::warn("text: SDL_ttf does not start (", session->textProblem(), "); text is not drawn");
  std::unique_ptr<SdlRunner> r(new SdlRunner(world, std::move(session)));

  // The art is decoded and packed while the window opens (most of that is the graphics
  // driver starting), and goes to the renderer once there is one.
  auto packing = std::async(std::launch::async, [folder = settings.spriteFolder] { return PackedAtlas::pack(folder, picturesIn(folder)); });
  // Returning early below still waits for the packing: a future from std::async blocks in its
  // destructor until the task has ended. The task holds its own copy of the folder path.
  r->window_ = Window::open(settings.window, error);
  if (!r->window_) return nullptr;
  SDL_Renderer* renderer = r->window_->renderer();
  r->devices_ = std::make_unique<DeviceInput>(world.service<Input>());
  r->textures_ = std::make_unique<TextureCache>(renderer, settings.spriteFolder);
  // Waits for the packing thread, then makes the texture on this one, as SDL's renderer must be
  // used from the thread that created it. It comes before any drawing, so no packed file has a
  // separate texture yet.
  r->textures_->addAtlas(packing.get());
  r->texts_ = std::make_unique<TextCache>(renderer, settings.fontFile);
  if (r->session_->textStarted() && !r->texts_->fontUsable()) log::warn("text: no usable font at ", settings.fontFile);
  r->painter_ = std::make_unique<Painter>(renderer, world.findService<SpriteLibrary>(), *r->textures_, *r->texts_);
  r->painter_->setNativeSize(settings.window.nativeSize);
  if (settings.audio) {
    auto mixer = std::make_unique<MixerAudio>();
    if (mixer->ok()) {
      // Taken before the move: from the next line on the audio service owns the mixer, and this
      // pointer serves to recognise it later.
      r->mixer_ = mixer.get();
      world.service<Audio>().setBackend(std::move(mixer));
    }
  }
  r->soundEndsWithRun_ = settings.soundEndsWithRun;
  routePointersToUi(world);
  // The handler captures nothing, so it stays valid after the runner is gone. SDL_OpenURL returns
  // 0 on success.
  world.service<platform::Links>().setHandler([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  r->displayRevision_ = world.service<platform::Display>().revision();  // the window opened with them
  r->applyScreenSize(true);
  return r;
}

// Members then go in reverse order of declaration: painter and caches before the window whose
// renderer made their textures, then the closing sound device, and the session, which quits SDL,
// last.
SdlRunner::~SdlRunner() { releaseSound(); }  // the mixer closes while the window is taken down

void SdlRunner::releaseSound() {
  if (MixerAudio* mixer = worldsMixer()) {
    mixer->closeInBackground();
    closingSound_ = world_.service<Audio>().releaseBackend();
  }
}

MixerAudio* SdlRunner::worldsMixer() {
  auto* audio = world_.findService<Audio>();
  // The pointer is compared before it is handed out: if the world has since been given another
  // backend, the mixer may already be destroyed, and the answer is null.
  return mixer_ && audio && &audio->backend() == mixer_ ? mixer_ : nullptr;
}

void SdlRunner::lastFrameStepped(World&) {
  if (MixerAudio* mixer = worldsMixer(); mixer && soundEndsWithRun_) mixer->closeInBackground();
}

void SdlRunner::applyScreenSize(bool windowChanged) {
  const int64_t frame = world_.time().frameCount;
  // beforeFrame and draw both come here, so a second call at the same frame count returns before
  // searching the world for cameras.
  if (!windowChanged && frame == sizedFrame_) return;
  sizedFrame_ = frame;
  const Viewport& v = window_->viewport();
  // At least one pixel each way, so that an empty viewport never gives a camera or the UI a zero
  // size.
  const Vec2 size{std::max(1.0f, v.area.w), std::max(1.0f, v.area.h)};
  world_.service<UiSystem>().setScreenSize(size);
  for (Camera* camera : world_.findComponents<Camera>(true)) camera->setScreenSize(size);
  devices_->setMapping(window_->pixelsPerPoint(), window_->drawableSize(), v);
}

void SdlRunner::applyDisplaySettings() {
  const auto& display = world_.service<platform::Display>();
  if (display.revision() == displayRevision_) return;
  displayRevision_ = display.revision();
  window_->apply(display.settings());
  applyScreenSize(true);
}

bool SdlRunner::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The loop goes on after a quit, so the queue is still drained; closed_ is reported at the end
    // and is never reset.
    if (e.type == SDL_QUIT) {
      closed_ = true;
      continue;
    }
    // Auto-repeated presses skip this block, so holding F11 toggles once.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      const SDL_Scancode sc = e.key.keysym.scancode;
      if (sc == SDL_SCANCODE_Q && (e.key.keysym.mod & KMOD_CTRL) != 0) {
        closed_ = true;  // the desktop's quit: at once, from any screen, like closing the window
        continue;
      }
      if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
        window_->toggleFullscreen();
        applyScreenSize(true);
        auto& display = world_.service<platform::Display>();
        platform::DisplaySettings now = display.settings();
        now.fullscreen = window_->fullscreen();
        display.set(now);  // kept by whoever keeps the settings
        // Read after the set, so that applyDisplaySettings at the end of this pump does not take
        // the runner's own change for a new one.
        displayRevision_ = display.revision();
        continue;  // the game does not see the toggle
      }
    }
    // An uncovered window shows what it was last sent; one part at a time, that was not all of it.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED))
      painter_->forgetPictures();
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      // The viewport must be recomputed first, because applyScreenSize reads it.
      window_->refresh();
      applyScreenSize(true);
    }
    devices_->handle(e);
  }
  applyDisplaySettings();
  return !closed_;
}

void SdlRunner::stepFrame() {
  applyScreenSize();
  // A rate of zero or less counts as 1, which avoids dividing by zero. At 60 the step is 1/60 s,
  // however long the frame really took.
  const float dt = 1.0f / static_cast<float>(std::max(1, world_.time().targetFrameRate));
  world_.step(dt);
}

void SdlRunner::draw() {
  applyScreenSize();  // cameras made by the last frame's scene switch get the real size
  list_.clear();
  collectSprites(world_, list_);
  collectUi(world_, list_);
  // The painter has to know before it paints whether the back buffer still holds the last frame,
  // since that decides whether drawing only the changes is enough.
  painter_->setOutputKept(window_->keepsBackBuffer());
  painter_->paint(list_, window_->viewport());
}

void SdlRunner::present() {
  window_->present(painter_->outputChanges());
  if (!presentedOnce_) {
    presentedOnce_ = true;
    noteFirstFrame();
  }
}

RunStats SdlRunner::run(int64_t frames) { return FrameLoop::run(world_, *this, frames); }

void SdlRunner::startRun(World&) {
  // A fresh pacer and tick keep time spent before the run, such as loading, from counting as
  // frames due.
  pacer_ = FramePacer();
  lastTick_ = std::chrono::steady_clock::now();
}

int SdlRunner::framesDue(World& world) {
  const auto now = std::chrono::steady_clock::now();
  const int rate = world.time().targetFrameRate;
  const int due = pacer_.due(std::chrono::duration<double>(now - lastTick_).count(), rate);
  lastTick_ = now;
  // Sleeps half a millisecond less than the wait, rounded down, but at least 1 ms: with 10 ms to
  // go it asks for 9, with 1.2 ms for 1.
  if (due == 0) SDL_Delay(static_cast<Uint32>(std::max(1.0, pacer_.untilNext(rate) * 1000.0 - 0.5)));
  return due;
}

bool SdlRunner::screenshot(int64_t frames, const std::string& path) {
  // With 3 frames, the loop steps three times but draws twice; the third picture is drawn below,
  // where it can be saved. With 0 the world is drawn as it stands. A quit request ends the
  // stepping early and still saves a picture, while a stop signal saves none.
  for (int64_t i = 0; i < frames && !world_.quitRequested(); ++i) {
    if (stopsignal::pending()) return false;
    pumpEvents();
    stepFrame();
    if (i + 1 < frames) {
      draw();
      present();
    }
  }
  draw();
  // Saved between draw and present, because a swap leaves the back buffer's contents undefined.
  const bool ok = window_->savePng(path);
  present();
  if (ok) log::info("screenshot: ", path, " after ", world_.time().frameCount, " frames");
  return ok;
}

}  // namespace vx::sdl
