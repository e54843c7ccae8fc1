#pragma once
// PNG files as pictures, through libpng's simple interface: read into RGBA pixels (whatever the
// file's colour type, palette or bit depth), and RGB pixels written out (screenshots).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/SpriteLibrary.h"

namespace vx::png {

// The file's picture as 8-bit RGBA, rows top first; false, with libpng's reason in `why`, when
// it is no PNG that can be read (or not there at all).
bool readFile(const std::filesystem::path& file, Picture& out, std::string& why);
// The same for PNG bytes in memory.
bool read(const void* bytes, std::size_t size, Picture& out, std::string& why);

// The PNG bytes of an 8-bit RGB picture whose rows lie `stride` bytes apart; false with why.
bool writeRgb(const std::uint8_t* pixels, int width, int height, int stride, std::string& out, std::string& why);

}  // namespace vx::png
