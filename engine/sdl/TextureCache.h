#pragma once
// The sprite sheets' pictures as renderer textures. The art's small files are packed into one
// atlas (AtlasPacking.h), so a whole frame of sprites draws in a handful of batches; a file
// outside the atlas gets a texture of its own on first use. A file that cannot be loaded is
// logged once and draws nothing.
#include <SDL2/SDL_render.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx {
struct SpriteSheet;
}

namespace vx::sdl {

class PackedAtlas;

// Where a file's picture lies: a texture and the rectangle of it that holds the picture.
struct TextureRegion {
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{0, 0, 0, 0};
  int textureWidth = 0, textureHeight = 0;
  bool opaque = false;  // every pixel of the picture has full alpha
  explicit operator bool() const { return texture != nullptr; }
};

class TextureCache {
 public:
  // Sheet file names are relative to `folder` (the art manifest's folder).
  TextureCache(SDL_Renderer* renderer, std::filesystem::path folder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // An empty region when the file cannot be loaded.
  TextureRegion get(std::string_view file);
  // A sheet's picture: its file's, or the pixels it carries (made into a texture once).
  TextureRegion get(const SpriteSheet& sheet);
  // Makes the packed pictures one texture; returns how many files it serves (a file already
  // loaded keeps its own texture).
  int addAtlas(const PackedAtlas& atlas);
  int textureCount() const;
  // A region of plain white, for what is drawn in a plain colour: the atlas's, so that it goes
  // in the same batches as the art, or else a small texture of its own. Empty when no texture
  // can be made.
  TextureRegion white();

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  std::vector<SDL_Texture*> owned_;
  std::map<std::string, TextureRegion, std::less<>> regions_;  // empty region: failed, logged
  TextureRegion white_;
};

}  // namespace vx::sdl
