/*
 * Maps sheet names to texture regions and owns the textures behind them. addAtlas registers many
 * names on one shared texture; get answers from the map and otherwise makes a texture from the
 * file or from the sheet's own pixels. Failures are stored too, as empty regions, so a bad name is
 * tried and logged once. Textures are freed through owned_, where each stands once however many
 * regions point to it, and the renderer must still exist by then.
 */
#include "engine/sdl/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/AtlasPacking.h"

namespace vx::sdl {
namespace {

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // crisp pixel art
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

TextureCache::~TextureCache() {
  for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
}

int TextureCache::textureCount() const { return static_cast<int>(owned_.size()); }

TextureRegion TextureCache::get(std::string_view file) {
  // Also finds empty regions left by earlier failures, so a missing file is not read again each
  // frame.
  if (auto it = regions_.find(file); it != regions_.end()) return it->second;
  const std::string path = (folder_ / std::string(file)).string();
  TextureRegion region;
  if (SDL_Surface* s = loadRgba(path)) {
    region.texture = makeTexture(renderer_, s);
    region.rect = {0, 0, s->w, s->h};
    region.textureWidth = s->w;
    region.textureHeight = s->h;
    region.opaque = allOpaque(s);
    SDL_FreeSurface(s);
  }
  if (region.texture) owned_.push_back(region.texture);
  else log::warn("render: cannot load '", path, "': ", SDL_GetError());
  regions_.emplace(std::string(file), region);
  return region;
}

TextureRegion TextureCache::get(const SpriteSheet& sheet) {
  if (!sheet.picture) return get(sheet.file);
  // Names share one map with files: if this name is already known, its region is returned and the
  // sheet's pixels are not looked at.
  if (auto it = regions_.find(sheet.file); it != regions_.end()) return it->second;
  const Picture& p = *sheet.picture;
  TextureRegion region;
  // Four bytes a pixel, so a 16x16 picture must carry exactly 1024. The widening to size_t comes
  // before the multiplication, which keeps large sizes from overflowing int.
  if (p.width > 0 && p.height > 0 && p.rgba.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) {
    // The surface borrows the picture's pixels without copying them; SDL's signature asks for a
    // non-const pointer. Creating the texture copies them, so nothing refers to the picture once
    // the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.width, p.height, 32, p.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (s) {
      region.texture = makeTexture(renderer_, s);
      region.rect = {0, 0, p.width, p.height};
      region.textureWidth = p.width;
      region.textureHeight = p.height;
      SDL_FreeSurface(s);
    }
  }
  if (region.texture) owned_.push_back(region.texture);
  else log::warn("render: no texture for the picture '", sheet.file, "'");
  regions_.emplace(sheet.file, region);
  return region;
}

int TextureCache::addAtlas(const PackedAtlas& atlas) {
  // With no atlas nothing is registered, and get loads each file by itself on first use.
  if (!atlas.surface()) return 0;
  SDL_Texture* t = makeTexture(renderer_, atlas.surface());
  if (!t) {
    log::warn("render: no atlas texture of ", atlas.surface()->w, "x", atlas.surface()->h, " (", SDL_GetError(), "); one texture a file");
    return 0;
  }
  owned_.push_back(t);
  if (atlas.white().w > 0) white_ = {t, atlas.white(), atlas.surface()->w, atlas.surface()->h, true};
  int added = 0;
  // emplace leaves an existing entry alone and reports false, so only names new to the map are
  // counted.
  for (const auto& spot : atlas.spots())
    if (regions_.emplace(spot.file, TextureRegion{t, spot.rect, atlas.surface()->w, atlas.surface()->h, spot.opaque}).second) ++added;
  return added;
}

TextureRegion TextureCache::white() {
  // Set by addAtlas or by an earlier call; the small texture is made only when neither has
  // happened.
  if (white_) return white_;
  constexpr int kSize = 2;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  if (SDL_Texture* t = makeTexture(renderer_, s)) {
    owned_.push_back(t);
    white_ = {t, {0, 0, kSize, kSize}, kSize, kSize, true};
  }
  SDL_FreeSurface(s);
  return white_;
}

}  // namespace vx::sdl
