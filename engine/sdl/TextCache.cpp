/*
 * Rasterises strings into white textures and keeps each until it has gone unused for a number of
 * frames. get looks a text up by its full key and, on a miss, takes a font from font() and
 * renders; endFrame advances the frame counter that get stamps on entries and destroys the stale
 * ones. The cache owns its textures and fonts, so a TextTexture handed out is borrowed and dies
 * with its entry.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace vx::sdl {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile) : renderer_(renderer), fontFile_(std::move(fontFile)) {}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

bool TextCache::fontUsable() { return font(16) != nullptr; }

TTF_Font* TextCache::font(int pixelSize) {
  // One failed open turns text off at every size, even those opened before, and the file is not
  // tried again.
  if (fontFailed_) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  if (!f) {
    log::warn("text: cannot open the font '", fontFile_, "': ", TTF_GetError(), "; text is not drawn");
    fontFailed_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[pixelSize] = f;
  return f;
}

TextTexture TextCache::get(const std::string& text, int pixelSize, LineAlign lines, int wrapWidth) {
  if (text.empty()) return {};
  // Both values are normalised before the key is made: size 2 shares the entry of 4, and wrap
  // width -5 that of 0.
  pixelSize = std::clamp(pixelSize, 4, 512);
  wrapWidth = std::max(0, wrapWidth);
  auto key = std::make_tuple(text, pixelSize, lines, wrapWidth);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (TTF_Font* f = font(pixelSize)) {
    // Alignment is state of the font, which texts of that size share, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(f, lines == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                               : lines == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
    // With no width limit, wrapped rendering breaks only at the text's own line ends. A
    // carriage return before a line feed ends the line too; the font would draw it as a box.
    std::string shown = text;
    std::erase(shown, '\r');
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (surface) {
      entry.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.text.width = surface->w;
      entry.text.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.text.texture) SDL_SetTextureBlendMode(entry.text.texture, SDL_BLENDMODE_BLEND);
    } else {
      log::warn("text: cannot render '", text, "': ", TTF_GetError());
    }
  }
  // A failed render is stored too, with no texture, so it is not retried on each call.
  entries_.emplace(std::move(key), entry);
  return entry.text;
}

void TextCache::endFrame(int keepFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With keepFrames 90, an entry last used in frame 10 survives frame 100 (90 is not above 90)
    // and goes at 101.
    if (frame_ - it->second.lastUsed > keepFrames) {
      if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vx::sdl
