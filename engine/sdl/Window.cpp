/*
 * Owns the SDL window and its renderer, and keeps the drawable size, the pixel density and the
 * viewport derived from them. refresh recomputes these three and has to run after anything that
 * changes the size or the scaling mode; setFullscreen and apply do so themselves. present either
 * copies the changed rectangles or swaps the whole frame, depending on the sub-buffer presenter.
 */
#include "engine/sdl/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace vx::sdl {

// Null with the reason in error on failure; the destructor then takes down whatever part was
// already made.
std::unique_ptr<Window> Window::open(const WindowSettings& s, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  w->native_ = s.nativeSize;
  w->pixelExact_ = s.pixelExact;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Desktop full screen covers the screen at its current mode instead of switching the display to
  // another resolution.
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 160, 120);
  const Uint32 vsync = s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
  if (!w->renderer_) {
    log::warn("render: no accelerated renderer (", SDL_GetError(), "); using the software one");
    // The fallback does not ask for vsync, whatever the settings say.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // Made right after the renderer, while its OpenGL context is current, as the presenter's checks
  // need.
  w->subBuffer_ = std::make_unique<SubBufferPresenter>(w->renderer_);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  w->rendererName_ = info.name ? info.name : "";
  // Records what the renderer reports, not what was asked for, so that apply compares new settings
  // with the real state.
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  log::info("render: ", w->rendererName_, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : " without vsync");
  w->refresh();
  return w;
}

Window::~Window() {
  // The presenter holds a pointer to the renderer, so it goes first; the renderer in turn goes
  // before its window.
  subBuffer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::refresh() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  drawable_ = {static_cast<float>(pw), static_cast<float>(ph)};
  // On a high-density display 2560 pixels over 1280 points give 2 pixels a point; a window size of
  // zero gives 1 instead of a division by zero.
  pixelsPerPoint_ = {ww > 0 ? drawable_.x / static_cast<float>(ww) : 1.0f, wh > 0 ? drawable_.y / static_cast<float>(wh) : 1.0f};
  viewport_ = fitViewport(drawable_, native_, pixelExact_);
}

void Window::present(const std::vector<SDL_Rect>& changed) {
  // The rectangles matter only for the copy; a swap shows the whole back buffer.
  if (keepsBackBuffer()) subBuffer_->present(changed);
  else SDL_RenderPresent(renderer_);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setFullscreen(bool on) {
  // Flag 0 means windowed. The refresh below runs after a failure too, so the sizes match the
  // window as it is.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::warn("window: cannot ", on ? "go full screen" : "leave full screen", ": ", SDL_GetError());
  refresh();
}

void Window::apply(const platform::DisplaySettings& settings) {
  if (settings.fullscreen != fullscreen()) setFullscreen(settings.fullscreen);
  // vsync_ changes only when SDL accepts, so a refused setting is tried again the next time
  // settings are applied.
  if (settings.vsync != vsync_) {
    if (SDL_RenderSetVSync(renderer_, settings.vsync ? 1 : 0) == 0) vsync_ = settings.vsync;
    else log::warn("window: cannot turn vsync ", settings.vsync ? "on" : "off", ": ", SDL_GetError());
  }
  // Set before the refresh, which passes it to fitViewport.
  pixelExact_ = settings.pixelExact;
  refresh();
}

// Reads back what has been drawn but not yet presented. Each step runs only if the one before
// succeeded, and the surface is freed either way.
bool Window::savePng(const std::string& path) const {
  const int w = static_cast<int>(drawable_.x), h = static_cast<int>(drawable_.y);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    log::error("screenshot: ", SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
  if (!ok) log::error("screenshot: cannot read the picture back: ", SDL_GetError());
  std::string png, why;
  // The pitch is passed along because rows may be padded: 101 pixels take 303 bytes, which SDL
  // rounds up to 304.
  if (ok && !png::writeRgb(static_cast<const uint8_t*>(surface->pixels), w, h, surface->pitch, png, why)) {
    log::error("screenshot: cannot make the picture: ", why);
    ok = false;
  }
  SDL_FreeSurface(surface);
  // A full disk must leave no broken picture behind and must not pass for success.
  if (ok && !files::writeAtomically(path, png, why)) {
    log::error("screenshot: cannot write '", path, "': ", why);
    ok = false;
  }
  return ok;
}

}  // namespace vx::sdl
