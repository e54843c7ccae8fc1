#pragma once
// Presents only the rectangles of the window that changed, by copying them from the back buffer
// with GLX_MESA_copy_sub_buffer. Unlike a swap, such a copy leaves the back buffer as it was (the
// extension promises it), so the next frame draws only what changes again. Only under X11 with
// SDL's OpenGL renderer and the extension offered; available() is false elsewhere (EGL,
// Wayland, the software renderer, other systems), where frames are presented by a swap.
// The copy does not wait for the display's refresh: it is for windows without vsync.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <memory>
#include <vector>

namespace vx::sdl {

class SubBufferPresenter {
 public:
  // The renderer's OpenGL context must be current (as it is once SDL made the renderer).
  explicit SubBufferPresenter(SDL_Renderer* renderer);
  ~SubBufferPresenter();
  SubBufferPresenter(const SubBufferPresenter&) = delete;
  SubBufferPresenter& operator=(const SubBufferPresenter&) = delete;

  bool available() const { return glx_ != nullptr; }
  // Shows `rects` (window pixels, origin top-left) of what was drawn; the rest of the window
  // keeps what it showed.
  void present(const std::vector<SDL_Rect>& rects);

 private:
  struct Glx;  // the GLX calls it makes

  SDL_Renderer* renderer_;
  std::unique_ptr<const Glx> glx_;  // null: not available
};

}  // namespace vx::sdl
