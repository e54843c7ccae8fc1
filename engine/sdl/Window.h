#pragma once
// The game's window and its renderer: resizable, high-DPI aware, full screen on request
// (F11 and Alt+Enter toggle it), vsync where the driver offers it. Knows where the game's
// picture sits in it (the Viewport) and keeps that up to date as the window changes.
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Display.h"
#include "engine/sdl/SubBufferPresenter.h"
#include "engine/sdl/Viewport.h"

namespace vx::sdl {

struct WindowSettings {
  std::string title = "Varnox 2D";
  int width = 1280, height = 720;  // window points, before any high-DPI scale
  bool fullscreen = false;
  bool vsync = true;
  bool pixelExact = false;  // whole multiples of nativeSize only
  Vec2 nativeSize{768, 432};  // the game's picture in art pixels
};

class Window {
 public:
  // SDL's video must be initialised. Null, with the reason in `error`, when no window opens.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& rendererName() const { return rendererName_; }

  // Re-reads the drawable size; call after a size or display change.
  void refresh();
  const Viewport& viewport() const { return viewport_; }
  Vec2 drawableSize() const { return drawable_; }
  // Drawable pixels per window point (2 on a typical high-DPI screen).
  Vec2 pixelsPerPoint() const { return pixelsPerPoint_; }
  Vec2 nativeSize() const { return native_; }

  bool fullscreen() const;
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  // Full screen, vsync and pixel-exact scaling as asked; each only where it differs.
  void apply(const platform::DisplaySettings& settings);
  bool vsync() const { return vsync_; }
  // Whether the back buffer keeps its pixels from one frame to the next: without vsync, where
  // the platform can show a part of it at a time (SubBufferPresenter.h).
  bool keepsBackBuffer() const { return !vsync_ && subBuffer_ && subBuffer_->available(); }
  // Shows what was drawn: where the back buffer is kept only `changed` (window pixels), which
  // must hold every pixel that differs from the last frame; elsewhere all of it, by a swap.
  void present(const std::vector<SDL_Rect>& changed);
  bool pixelExact() const { return pixelExact_; }

  // The drawable as RGB pixels, written to a PNG file; false (logged) on failure.
  // Call after drawing and before presenting.
  bool savePng(const std::string& path) const;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SubBufferPresenter> subBuffer_;
  std::string rendererName_;
  Vec2 native_;
  Vec2 drawable_;
  Vec2 pixelsPerPoint_{1, 1};
  Viewport viewport_;
  bool vsync_ = false;
  bool pixelExact_ = false;
};

}  // namespace vx::sdl
