#pragma once
// Text as renderer textures: one TrueType font file opened at each pixel size asked for, and
// each (text, size, width) rendered once in white and tinted when drawn. A line wider than the
// width asked for wraps at its spaces. Entries not drawn for a while are dropped, so changing
// texts (scores, timers) do not pile up.
// Without a usable font, text is logged once and not drawn.
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace vx::sdl {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool fontUsable();
  enum class LineAlign { Left, Center, Right };  // of the lines of a text of several lines
  // The texture of the text at that pixel size, its lines wrapped to wrapWidth pixels (0: only
  // at the text's own line ends); an empty texture for empty text or no font.
  TextTexture get(const std::string& text, int pixelSize, LineAlign lines = LineAlign::Left, int wrapWidth = 0);
  // Call once a frame: drops what has not been used for `keepFrames` frames.
  void endFrame(int keepFrames = 90);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture text;
    int64_t lastUsed = 0;
  };
  TTF_Font* font(int pixelSize);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  bool fontFailed_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, LineAlign, int>, Entry> entries_;
  int64_t frame_ = 0;
};

}  // namespace vx::sdl
