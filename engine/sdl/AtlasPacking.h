#pragma once
// The art's PNG files decoded and packed into one picture in memory. Nothing here touches a
// renderer, so packing may run on another thread while the window opens; the texture cache
// then sends the packed picture to the renderer in one piece.
#include <SDL2/SDL_surface.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vx::sdl {

// A PNG file decoded as RGBA32 pixels; null (with the reason as SDL's error) when it cannot be
// read. Our art is PNG only: the PNG decoder alone reads it, whatever the bytes look like.
SDL_Surface* loadRgba(const std::string& path);
// Whether every pixel of an RGBA32 picture has full alpha.
bool allOpaque(const SDL_Surface* surface);

struct PictureSize {
  int width = 0, height = 0;
};
// A PNG file's size from its header, without decoding it; none when it is no PNG.
std::optional<PictureSize> pngSize(const std::filesystem::path& file);

// Pictures wider or taller than this are left out of the atlas and get a texture of their own
// when first drawn: the large ones are few and seldom on screen, and packing them would make
// the atlas tall and its decoding the longest part of the start.
inline constexpr int kLargestPacked = 512;

class PackedAtlas {
 public:
  struct Spot {
    std::string file;
    SDL_Rect rect;  // where the picture lies in the atlas (its padding around it)
    bool opaque;
  };

  // The files (relative to `folder`) no larger than kLargestPacked that can be decoded,
  // packed on shelves, each picture's edge repeated around it so no neighbour bleeds in, and
  // a block of plain white (white()) for what is drawn in plain colour. Empty when none fits.
  static PackedAtlas pack(const std::filesystem::path& folder, const std::vector<std::string>& files);

  PackedAtlas() = default;
  PackedAtlas(PackedAtlas&& other) noexcept;
  PackedAtlas& operator=(PackedAtlas&& other) noexcept;
  PackedAtlas(const PackedAtlas&) = delete;
  PackedAtlas& operator=(const PackedAtlas&) = delete;
  ~PackedAtlas();

  SDL_Surface* surface() const { return surface_; }
  const std::vector<Spot>& spots() const { return spots_; }
  // The white block (and its padding, white too); empty without a surface.
  SDL_Rect white() const { return white_; }

 private:
  SDL_Surface* surface_ = nullptr;
  std::vector<Spot> spots_;
  SDL_Rect white_{0, 0, 0, 0};
};

}  // namespace vx::sdl
