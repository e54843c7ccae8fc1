#include "engine/sdl/TextureCache.h"

#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace vx::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

TextureCache::~TextureCache() {
  for (auto& [file, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::get(std::string_view file) {
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  const std::string path = (folder_ / std::string(file)).string();
  SDL_Texture* texture = IMG_LoadTexture(renderer_, path.c_str());
  if (!texture) {
    log::warn("render: cannot load '", path, "': ", IMG_GetError());
  } else {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // crisp pixel art
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  textures_.emplace(std::string(file), texture);
  return texture;
}

void TextureCache::preload(const std::vector<std::string>& files) {
  for (const auto& f : files) get(f);
}

}  // namespace vx::sdl
