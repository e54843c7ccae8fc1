#include "engine/sdl/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace vx::sdl {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPad = 1;  // each picture's edge repeated around it, so no neighbour bleeds in

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // crisp pixel art
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Our art is PNG only: the PNG decoder alone reads it, whatever the bytes look like (the
// library's guessing would hand a file that merely looks like another format to that format's
// decoder).
SDL_Surface* loadRgba(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  SDL_Surface* loaded = IMG_LoadPNG_RW(file);
  SDL_RWclose(file);
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

// Whether every pixel of an RGBA32 picture has full alpha (byte 3 of each pixel).
bool allOpaque(const SDL_Surface* s) {
  const auto* rows = static_cast<const Uint8*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (rows[y * s->pitch + x * 4 + 3] != 255) return false;
  return true;
}

// Copies the picture into the atlas at (x, y) and repeats its outer pixels into the padding.
void place(SDL_Surface* atlas, SDL_Surface* picture, int x, int y) {
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  const int w = picture->w, h = picture->h;
  const SDL_Rect strips[][2] = {
      {{0, 0, w, h}, {x, y, w, h}},
      {{0, 0, w, 1}, {x, y - kPad, w, 1}},
      {{0, h - 1, w, 1}, {x, y + h, w, 1}},
      {{0, 0, 1, h}, {x - kPad, y, 1, h}},
      {{w - 1, 0, 1, h}, {x + w, y, 1, h}},
  };
  for (const auto& s : strips) {
    SDL_Rect dst = s[1];
    SDL_BlitSurface(picture, &s[0], atlas, &dst);
  }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

TextureCache::~TextureCache() {
  for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
}

int TextureCache::textureCount() const { return static_cast<int>(owned_.size()); }

TextureRegion TextureCache::get(std::string_view file) {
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
  else log::warn("render: cannot load '", path, "': ", IMG_GetError());
  regions_.emplace(std::string(file), region);
  return region;
}

TextureRegion TextureCache::get(const SpriteSheet& sheet) {
  if (!sheet.picture) return get(sheet.file);
  if (auto it = regions_.find(sheet.file); it != regions_.end()) return it->second;
  const Picture& p = *sheet.picture;
  TextureRegion region;
  if (p.width > 0 && p.height > 0 && p.rgba.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4) {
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

int TextureCache::buildAtlas(const std::vector<std::string>& files) {
  struct Entry {
    std::string file;
    SDL_Surface* surface;
  };
  std::vector<Entry> entries;
  for (const auto& f : files) {
    if (regions_.count(f) || std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.file == f; })) continue;
    SDL_Surface* s = loadRgba((folder_ / f).string());
    if (!s) continue;  // get() logs it when it is drawn
    if (s->w + 2 * kPad > kAtlasWidth) {
      SDL_FreeSurface(s);
      continue;
    }
    entries.push_back({f, s});
  }
  // Shelves, tallest pictures first.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.surface->h > b.surface->h; });
  std::vector<SDL_Rect> spots;
  int x = kPad, y = kPad, shelf = 0;
  for (const auto& e : entries) {
    if (x + e.surface->w + kPad > kAtlasWidth) {
      x = kPad;
      y += shelf + 2 * kPad;
      shelf = 0;
    }
    spots.push_back({x, y, e.surface->w, e.surface->h});
    x += e.surface->w + 2 * kPad;
    shelf = std::max(shelf, e.surface->h);
  }
  int height = 1;
  while (height < y + shelf + kPad) height *= 2;
  int packed = 0;
  SDL_Surface* atlas = height <= kAtlasMaxHeight && !entries.empty()
                           ? SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, height, 32, SDL_PIXELFORMAT_RGBA32)
                           : nullptr;
  if (atlas) {
    SDL_FillRect(atlas, nullptr, 0);
    for (size_t i = 0; i < entries.size(); ++i) place(atlas, entries[i].surface, spots[i].x, spots[i].y);
    if (SDL_Texture* t = makeTexture(renderer_, atlas)) {
      owned_.push_back(t);
      for (size_t i = 0; i < entries.size(); ++i)
        regions_[entries[i].file] = {t, spots[i], kAtlasWidth, height, allOpaque(entries[i].surface)};
      packed = static_cast<int>(entries.size());
    } else {
      log::warn("render: no atlas texture of ", kAtlasWidth, "x", height, " (", SDL_GetError(), "); one texture a file");
    }
    SDL_FreeSurface(atlas);
  }
  for (auto& e : entries) SDL_FreeSurface(e.surface);
  return packed;
}

}  // namespace vx::sdl
