#pragma once
// The sprite sheets' pictures as renderer textures, loaded (PNG) on first use and kept for the
// run. A file that cannot be loaded is logged once and draws nothing.
#include <SDL2/SDL_render.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx::sdl {

class TextureCache {
 public:
  // Sheet file names are relative to `folder` (the art manifest's folder).
  TextureCache(SDL_Renderer* renderer, std::filesystem::path folder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr when the file cannot be loaded.
  SDL_Texture* get(std::string_view file);
  // Loads every file now, so the first frames do not pay for it.
  void preload(const std::vector<std::string>& files);
  size_t size() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::map<std::string, SDL_Texture*, std::less<>> textures_;  // nullptr: failed, already logged
};

}  // namespace vx::sdl
