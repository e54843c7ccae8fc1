/*
 * Looks up the GLX calls at construction and keeps them only if every check passes: the X11
 * driver, SDL's OpenGL renderer, a current context, all entry points found and the extension
 * listed. Otherwise glx_ stays null and present does nothing. When it is set, present flushes
 * SDL's queued drawing and copies each rectangle, clipped to the window, from the back buffer to
 * the screen.
 */
#include "engine/sdl/SubBufferPresenter.h"

#include <SDL2/SDL_video.h>

#include <cstring>

namespace vx::sdl {
namespace {

// GLX's own numbers, without its header (and X11's with it).
constexpr int kGlxScreen = 0x800C;

}  // namespace

struct SubBufferPresenter::Glx {
  using Display = void;
  using Drawable = unsigned long;
  Display* (*currentDisplay)() = nullptr;
  void* (*currentContext)() = nullptr;
  Drawable (*currentDrawable)() = nullptr;
  int (*queryContext)(Display*, void*, int, int*) = nullptr;
  const char* (*queryExtensions)(Display*, int) = nullptr;
  void (*copySubBuffer)(Display*, Drawable, int, int, int, int) = nullptr;

  template <typename F>
  static bool load(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return f != nullptr;
  }
  bool load() {
    return load(currentDisplay, "glXGetCurrentDisplay") && load(currentContext, "glXGetCurrentContext") &&
           load(currentDrawable, "glXGetCurrentDrawable") && load(queryContext, "glXQueryContext") &&
           load(queryExtensions, "glXQueryExtensionsString") && load(copySubBuffer, "glXCopySubBufferMESA");
  }
  // Whether the context's screen offers the extension (a loader hands out an address for any
  // name, so the address alone says nothing).
  bool offered() const {
    Display* display = currentDisplay();
    void* context = currentContext();
    int screen = -1;
    // glXQueryContext returns 0 on success; screen starts at -1, so an answer that was never
    // filled in is also refused.
    if (!display || !context || queryContext(display, context, kGlxScreen, &screen) != 0 || screen < 0) return false;
    const char* extensions = queryExtensions(display, screen);
    if (!extensions) return false;
    const char* name = "GLX_MESA_copy_sub_buffer";
    const size_t n = std::strlen(name);
    // Matches whole words in the space-separated list: a longer name that merely begins with this
    // one fails the check on at[n], and the search resumes behind it. The test for the list's
    // start comes first, so at[-1] is not read before the string.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + n, name))
      if ((at == extensions || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
    return false;
  }
};

SubBufferPresenter::SubBufferPresenter(SDL_Renderer* renderer) : renderer_(renderer) {
  const char* video = SDL_GetCurrentVideoDriver();
  SDL_RendererInfo info{};
  if (!video || std::strcmp(video, "x11") != 0) return;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0) return;
  if (!SDL_GL_GetCurrentContext()) return;
  auto glx = std::make_unique<Glx>();
  if (glx->load() && glx->offered()) glx_ = std::move(glx);
}

// Defined here because unique_ptr needs the complete Glx to delete it, and the header only
// declares it.
SubBufferPresenter::~SubBufferPresenter() = default;

void SubBufferPresenter::present(const std::vector<SDL_Rect>& rects) {
  if (!glx_) return;
  SDL_RenderFlush(renderer_);  // what SDL queued goes to OpenGL first
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect window{0, 0, outW, outH};
  Glx::Display* display = glx_->currentDisplay();
  const Glx::Drawable drawable = glx_->currentDrawable();
  // GLX counts rows from the bottom of the window.
  for (const SDL_Rect& r : rects) {
    SDL_Rect shown;
    // In a window 600 high, a rectangle at y 100 and 50 high is copied from row 600 - 100 - 50 =
    // 450. One wholly outside the window is skipped.
    if (SDL_IntersectRect(&r, &window, &shown)) glx_->copySubBuffer(display, drawable, shown.x, outH - shown.y - shown.h, shown.w, shown.h);
  }
}

}  // namespace vx::sdl
