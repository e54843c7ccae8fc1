#pragma once
// The desktop backend: runs a world in an SDL window. The world steps in frames of exactly
// 1 / targetFrameRate seconds, paced by the wall clock and independent of the display's
// refresh; each frame that stepped is drawn and presented (with vsync where available).
// Keyboard, gamepads, mouse and touches feed the Input service; pointers also reach the UI;
// sound goes through our mixer on SDL's audio (MixerAudio.h). F11 and Alt+Enter toggle full screen. The world's display
// settings (full screen, vsync, pixel-exact scaling) are applied as they change.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlSession.h"
#include "engine/sdl/Window.h"

namespace vx {
class AudioBackend;
class World;
}

namespace vx::sdl {

class DeviceInput;
class MixerAudio;
class Painter;
class TextCache;
class TextureCache;

struct RunnerSettings {
  WindowSettings window;
  std::filesystem::path spriteFolder;  // the art manifest's folder
  std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  bool audio = true;
  // The process ends with the run: the sound device starts closing once the last frame has
  // stepped, while that frame is drawn, instead of after it.
  bool soundEndsWithRun = false;
};

class SdlRunner : public Backend {
 public:
  // Opens the window and the sound device in the SDL session given (one is started when none
  // is) and joins them to the world. Null, with the reason in `error`, when there is no
  // display or no window.
  static std::unique_ptr<SdlRunner> open(World& world, const RunnerSettings& settings, std::string& error,
                                         std::unique_ptr<SdlSession> session = nullptr);
  ~SdlRunner();
  SdlRunner(const SdlRunner&) = delete;
  SdlRunner& operator=(const SdlRunner&) = delete;

  // Plays through the frame loop until the window is closed or the world asks to quit;
  // frames >= 0 stops after that many world frames.
  RunStats run(int64_t frames = -1);
  // Steps and draws `frames` frames back to back, then writes the last picture as a PNG.
  bool screenshot(int64_t frames, const std::string& path);

  // One world frame: events, a step of exactly one frame, nothing drawn.
  void stepFrame();
  // Draws the world as it is now (not presented).
  void draw();
  void present();
  // Handles the events waiting; false once the window was closed.
  bool pumpEvents();

  // The frame loop's backend: events, frames due by the wall clock (FramePacer.h; none due:
  // a short sleep), the screen's size before each frame, drawing and presenting.
  void startRun(World&) override;
  bool pollEvents(World&) override { return pumpEvents(); }
  int framesDue(World& world) override;
  void beforeFrame(World&) override { applyScreenSize(); }
  void lastFrameStepped(World&) override;
  void present(World&) override {
    draw();
    present();
  }

  // Starts closing the sound device this runner opened and gives the world the silent one back
  // (the device must close before SDL quits, and the world may outlive the runner). Done as the
  // runner goes; a program that leaves the runner to the process's end calls it first, so that
  // the world's shutdown does not wait while SDL lets the device drain for a few buffers.
  void releaseSound();

  Window& window() { return *window_; }
  const DrawList& lastDrawList() const { return list_; }
  Painter& painter() { return *painter_; }
  DeviceInput& devices() { return *devices_; }

 private:
  SdlRunner(World& world, std::unique_ptr<SdlSession> session);
  // Gives the UI and every camera the size of the game's rectangle; cameras are looked for
  // once a world frame (a scene may have made new ones) or when the window changed.
  void applyScreenSize(bool windowChanged = false);
  // Applies the world's display settings (platform::Display) when they changed.
  void applyDisplaySettings();
  // The mixer this runner opened while it is still the world's sound device, else null.
  MixerAudio* worldsMixer();

  World& world_;
  std::unique_ptr<SdlSession> session_;
  MixerAudio* mixer_ = nullptr;                // the sound device this runner opened
  std::unique_ptr<AudioBackend> closingSound_;  // that device taken back from the world, closing
  bool soundEndsWithRun_ = false;
  std::unique_ptr<Window> window_;
  std::unique_ptr<DeviceInput> devices_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<Painter> painter_;
  DrawList list_;
  bool closed_ = false;
  int64_t sizedFrame_ = -1;
  bool presentedOnce_ = false;
  uint64_t displayRevision_ = 0;
  FramePacer pacer_;
  std::chrono::steady_clock::time_point lastTick_;
};

}  // namespace vx::sdl
