/*
 * Packs small PNG files into one RGBA surface so that they can be drawn from a single picture.
 * Each file's header is checked first, the accepted ones are decoded, sorted and given spots, and
 * only then is the atlas created and filled. The spots and the surface are set together: with
 * nothing to pack, or too much, the result holds neither. The atlas object owns its surface, while
 * the decoded pictures live only during packing.
 */
#include "engine/sdl/AtlasPacking.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/render/PngFile.h"

namespace vx::sdl {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPad = 1;  // each picture's edge repeated around it
constexpr int kWhiteSize = 2;

// Copies the picture into the atlas at (x, y) and repeats its outer pixels into the padding.
void place(SDL_Surface* atlas, SDL_Surface* picture, int x, int y) {
  // Surfaces with alpha blend by default, which would darken translucent pixels against the empty
  // atlas; this copies colour and alpha unchanged.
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
    // The blit writes the clipped rectangle back, so it gets a copy.
    SDL_Rect dst = s[1];
    SDL_BlitSurface(picture, &s[0], atlas, &dst);
  }
}

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

// The caller frees the returned surface. On null the reason is in SDL_GetError.
SDL_Surface* loadRgba(const std::string& path) {
  Picture picture;
  std::string why;
  if (!png::readFile(path, picture, why)) {
    SDL_SetError("%s", why.c_str());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!rgba) return nullptr;
  const size_t row = static_cast<size_t>(picture.width) * 4;
  // Copied row by row because the surface's pitch may exceed width * 4.
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, picture.rgba.data() + static_cast<size_t>(y) * row, row);
  return rgba;
}

// Expects four bytes per pixel with alpha last, as loadRgba produces.
bool allOpaque(const SDL_Surface* s) {
  const auto* rows = static_cast<const Uint8*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (rows[y * s->pitch + x * 4 + 3] != 255) return false;
  return true;
}

std::optional<PictureSize> pngSize(const std::filesystem::path& file) {
  // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  if (!std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) return std::nullopt;
  const uint32_t w = bigEndian(&head[16]), h = bigEndian(&head[20]);
  // The upper bound keeps both casts to int from overflowing.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

PackedAtlas PackedAtlas::pack(const std::filesystem::path& folder, const std::vector<std::string>& files) {
  struct Entry {
    std::string file;
    SDL_Surface* surface;
  };
  std::vector<Entry> entries;
  for (const auto& f : files) {
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.file == f; })) continue;
    const auto size = pngSize(folder / f);
    // Judged from the header alone, so an oversized picture is never decoded.
    if (!size || size->width > kLargestPacked || size->height > kLargestPacked) continue;
    SDL_Surface* s = loadRgba((folder / f).string());
    if (!s) continue;  // the texture cache logs it when it is drawn
    entries.push_back({f, s});
  }
  // Shelves, tallest pictures first; the white block last.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.surface->h > b.surface->h; });
  std::vector<SDL_Rect> spots;
  int x = kPad, y = kPad, shelf = 0;
  const auto nextSpot = [&](int w, int h) {
    // At x = 1950 a width of 97 still fits (1950 + 97 + 1 = 2048); 98 starts a new shelf.
    if (x + w + kPad > kAtlasWidth) {
      x = kPad;
      y += shelf + 2 * kPad;
      shelf = 0;
    }
    const SDL_Rect spot{x, y, w, h};
    // Two pads separate neighbours, one for each: a picture 100 wide at x = 1 puts the next at
    // 103.
    x += w + 2 * kPad;
    shelf = std::max(shelf, h);
    return spot;
  };
  for (const auto& e : entries) spots.push_back(nextSpot(e.surface->w, e.surface->h));
  const SDL_Rect white = nextSpot(kWhiteSize, kWhiteSize);
  // Rounds up to a power of two: y = 1 with a shelf of 64 needs 66 rows and gets 128.
  int height = 1;
  while (height < y + shelf + kPad) height *= 2;
  PackedAtlas packed;
  if (height <= kAtlasMaxHeight && !entries.empty())
    packed.surface_ = SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (packed.surface_) {
    SDL_FillRect(packed.surface_, nullptr, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
      place(packed.surface_, entries[i].surface, spots[i].x, spots[i].y);
      packed.spots_.push_back({entries[i].file, spots[i], allOpaque(entries[i].surface)});
    }
    // The padding is filled too, so the white block's surroundings are white.
    const SDL_Rect padded{white.x - kPad, white.y - kPad, white.w + 2 * kPad, white.h + 2 * kPad};
    SDL_FillRect(packed.surface_, &padded, SDL_MapRGBA(packed.surface_->format, 255, 255, 255, 255));
    packed.white_ = white;
  }
  // Runs whether or not an atlas was made; the pixels have been copied by now.
  for (auto& e : entries) SDL_FreeSurface(e.surface);
  return packed;
}

PackedAtlas::PackedAtlas(PackedAtlas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), spots_(std::move(other.spots_)), white_(other.white_) {}

PackedAtlas& PackedAtlas::operator=(PackedAtlas&& other) noexcept {
  // Without this check a self-move would free the surface and then keep the dangling pointer.
  if (this != &other) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    spots_ = std::move(other.spots_);
    white_ = other.white_;
  }
  return *this;
}

PackedAtlas::~PackedAtlas() {
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace vx::sdl
