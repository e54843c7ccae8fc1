// Any bytes as a sprite sheet: decoded as PNG into RGBA pixels as the texture cache does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::Picture picture;
  std::string why;
  if (vx::png::read(data, size, picture, why) &&
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4)
    __builtin_trap();  // a picture whose pixels do not fill it
  return 0;
}
