#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/engine/store/TestSupport.h"

namespace {

// A 3 x 2 picture, its rows padded to 12 bytes as a surface's may be: written, then read back
// as RGBA with full alpha.
TEST(PngFile, WhatIsWrittenReadsBackPixelForPixel) {
  const int width = 3, height = 2, stride = 12;
  std::vector<std::uint8_t> rgb(stride * height, 0xee);  // the padding must not show
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) rgb[static_cast<size_t>(y * stride + x * 3 + c)] = static_cast<std::uint8_t>(40 * (y * width + x) + c);
  std::string bytes, why;
  ASSERT_TRUE(vx::png::writeRgb(rgb.data(), width, height, stride, bytes, why)) << why;

  vx::test::TempDir dir;
  std::ofstream(dir / "shot.png", std::ios::binary) << bytes;
  for (const bool fromFile : {false, true}) {
    vx::Picture picture;
    ASSERT_TRUE(fromFile ? vx::png::readFile(dir / "shot.png", picture, why) : vx::png::read(bytes.data(), bytes.size(), picture, why))
        << why;
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    ASSERT_EQ(picture.rgba.size(), 4u * width * height);
    for (int i = 0; i < width * height; ++i) {
      const int x = i % width, y = i / width;
      for (int c = 0; c < 3; ++c) EXPECT_EQ(picture.rgba[static_cast<size_t>(i * 4 + c)], rgb[static_cast<size_t>(y * stride + x * 3 + c)]);
      EXPECT_EQ(picture.rgba[static_cast<size_t>(i * 4 + 3)], 255);
    }
  }
}

// The CRC of a PNG chunk: over its type and data.
std::uint32_t chunkCrc(const std::string& typeAndData) {
  std::uint32_t crc = 0xffffffffu;
  for (const char ch : typeAndData) {
    crc ^= static_cast<std::uint8_t>(ch);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xffffffffu;
}

TEST(PngFile, BytesThatAreNoWholePngAreRefusedWithAReason) {
  const std::uint8_t px[3] = {1, 2, 3};
  std::string whole, why;
  ASSERT_TRUE(vx::png::writeRgb(px, 1, 1, 3, whole, why));
  // A header that claims 20000 x 20000 pixels, more room than any picture needs.
  std::string huge = whole;
  huge[16] = huge[20] = 0;
  huge[17] = huge[21] = 0;
  huge[18] = huge[22] = 0x4e;
  huge[19] = huge[23] = 0x20;
  const std::uint32_t crc = chunkCrc(huge.substr(12, 17));  // "IHDR" and its 13 bytes
  for (int i = 0; i < 4; ++i) huge[static_cast<size_t>(29 + i)] = static_cast<char>(crc >> (24 - 8 * i));
  for (const std::string& bytes : {std::string(), std::string("GIF89a, not a PNG at all"), whole.substr(0, 8), whole.substr(0, whole.size() - 20)}) {
    vx::Picture picture;
    why.clear();
    EXPECT_FALSE(vx::png::read(bytes.data(), bytes.size(), picture, why)) << bytes.size() << " bytes";
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(picture.width, 0);
  }
  vx::Picture picture;
  EXPECT_FALSE(vx::png::read(huge.data(), huge.size(), picture, why));
  EXPECT_NE(why.find("larger than"), std::string::npos) << why;  // refused before room is made for it
  EXPECT_FALSE(vx::png::readFile("/no/such/picture.png", picture, why));
}

}  // namespace
