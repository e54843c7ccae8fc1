/*
 * Writes small PNG files and hand-made byte files into a temporary directory, then checks what the
 * atlas code makes of them. One test reads sizes straight from file headers; the others pack a
 * list of names and look at the resulting surface, spots and white block. Pixels are compared as
 * raw 32-bit values, so expected colours are either sampled from the atlas itself or mapped
 * through its format.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/AtlasPacking.h"
#include "tests/engine/store/TestSupport.h"

namespace {

using vx::sdl::PackedAtlas;

struct AtlasPackingTest : ::testing::Test {
  vx::test::TempDir dir;

  // A w x h PNG of one colour; alpha below 255 makes it see-through.
  void writePicture(const std::string& name, int w, int h, Uint8 alpha = 255) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, alpha));
    ASSERT_EQ(IMG_SavePNG(s, (dir / name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  void writeBytes(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
  // Null means the file got no place in the atlas, which the tests use to check for pictures left
  // out.
  const PackedAtlas::Spot* spot(const PackedAtlas& atlas, const std::string& file) {
    const auto& spots = atlas.spots();
    const auto it = std::find_if(spots.begin(), spots.end(), [&](const PackedAtlas::Spot& s) { return s.file == file; });
    return it == spots.end() ? nullptr : &*it;
  }
  // The pitch is in bytes, so dividing by 4 gives 32-bit pixels: with a pitch of 64, row 2 starts
  // at index 32. Holds only for surfaces of four bytes a pixel.
  Uint32 pixel(const SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
};

TEST_F(AtlasPackingTest, APngsSizeIsReadFromItsHeaderAndAnythingElseHasNone) {
  writePicture("wide.png", 300, 7);
  const std::string signature = "\x89PNG\r\n\x1a\n";
  // The length is passed because the literal starts with zero bytes; without it the string would
  // end up empty.
  const std::string header = signature + std::string("\0\0\0\x0dIHDR", 8);
  // Width 0 and height 5: one zero side is enough to have no size.
  writeBytes("zero.png", header + std::string("\0\0\0\0\0\0\0\x05", 8));
  writeBytes("short.png", header + std::string("\0\0\0", 3));
  writeBytes("gif.png", "GIF89a and so on, long enough to hold a header");
  // Both sides would read as a valid 5, so only the chunk's type can rule this file out.
  writeBytes("other-chunk.png", signature + std::string("\0\0\0\x0dIDAT\0\0\0\x05\0\0\0\x05", 16));
  const auto wide = vx::sdl::pngSize(dir / "wide.png");
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 300);
  EXPECT_EQ(wide->height, 7);
  for (const char* none : {"zero.png", "short.png", "gif.png", "other-chunk.png", "missing.png"})
    EXPECT_FALSE(vx::sdl::pngSize(dir / none)) << none;
}

// The small pictures share the atlas; one larger than kLargestPacked on either side, or one
// that cannot be read, is left to be loaded on its own when drawn.
TEST_F(AtlasPackingTest, SmallReadablePicturesArePackedAndLargeOrBrokenOnesLeftOut) {
  constexpr int kMost = vx::sdl::kLargestPacked;
  writePicture("tile.png", 4, 3);
  writePicture("glass.png", 2, 2, 128);
  // Exactly at the limit, which still counts as small enough.
  writePicture("edge.png", kMost, 1);
  writePicture("too-wide.png", kMost + 1, 1);
  writePicture("too-tall.png", 1, kMost + 1);
  writeBytes("broken.png", "\x89PNG\r\n\x1a\n not really");
  // Seven names, but tile.png comes twice and three are left out, so three spots remain: a
  // repeated name is packed once.
  const PackedAtlas atlas =
      PackedAtlas::pack(dir.path(), {"tile.png", "glass.png", "edge.png", "too-wide.png", "too-tall.png", "broken.png", "tile.png"});
  ASSERT_NE(atlas.surface(), nullptr);
  ASSERT_EQ(atlas.spots().size(), 3u);
  for (const char* out : {"too-wide.png", "too-tall.png", "broken.png"}) EXPECT_EQ(spot(atlas, out), nullptr) << out;

  const auto* tile = spot(atlas, "tile.png");
  const auto* glass = spot(atlas, "glass.png");
  ASSERT_TRUE(tile && glass && spot(atlas, "edge.png"));
  EXPECT_EQ(tile->rect.w, 4);
  EXPECT_EQ(tile->rect.h, 3);
  EXPECT_TRUE(tile->opaque);
  EXPECT_FALSE(glass->opaque);
  // The picture and the ring of its edge pixels around it.
  const SDL_Surface* s = atlas.surface();
  const Uint32 colour = pixel(s, tile->rect.x, tile->rect.y);
  // From one row above to one below: a height of 3 gives five rows. The side columns are sampled
  // after this, at the top row only.
  for (int y = tile->rect.y - 1; y <= tile->rect.y + tile->rect.h; ++y)
    for (int x = tile->rect.x; x < tile->rect.x + tile->rect.w; ++x) EXPECT_EQ(pixel(s, x, y), colour) << x << "," << y;
  EXPECT_EQ(pixel(s, tile->rect.x - 1, tile->rect.y), colour);
  EXPECT_EQ(pixel(s, tile->rect.x + tile->rect.w, tile->rect.y), colour);

  // The white block for plain colours, white to its padding, clear of every picture.
  const SDL_Rect white = atlas.white();
  ASSERT_GT(white.w, 0);
  ASSERT_GT(white.h, 0);
  const Uint32 opaqueWhite = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  for (int y = white.y - 1; y <= white.y + white.h; ++y)
    for (int x = white.x - 1; x <= white.x + white.w; ++x) EXPECT_EQ(pixel(s, x, y), opaqueWhite) << x << "," << y;
  // Grown by the one-pixel padding on each side, so padding may touch its neighbour's but not
  // overlap it.
  const SDL_Rect padded{white.x - 1, white.y - 1, white.w + 2, white.h + 2};
  for (const auto& placed : atlas.spots()) {
    const SDL_Rect around{placed.rect.x - 1, placed.rect.y - 1, placed.rect.w + 2, placed.rect.h + 2};
    EXPECT_FALSE(SDL_HasIntersection(&padded, &around)) << placed.file;
  }
}

TEST_F(AtlasPackingTest, NothingToPackIsAnEmptyAtlas) {
  writePicture("huge.png", vx::sdl::kLargestPacked + 1, 2);
  const PackedAtlas none = PackedAtlas::pack(dir.path(), {"huge.png", "missing.png"});
  EXPECT_EQ(none.surface(), nullptr);
  EXPECT_TRUE(none.spots().empty());
  // With no surface there is no white block either, and a zero width shows it.
  EXPECT_EQ(none.white().w, 0);
}

}  // namespace
