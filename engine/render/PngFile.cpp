#include "engine/render/PngFile.h"

#include <png.h>

namespace vx::png {
namespace {

// Larger than any texture: a file that says it is bigger is refused before its pixels are
// given room.
constexpr png_uint_32 kLargestSide = 16384;

png_image newImage() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return image;
}

// Finishes a read begun on `image` (`begun`: the header was read): the pixels as RGBA into `out`.
bool finishRead(png_image& image, bool begun, Picture& out, std::string& why) {
  if (!begun) {
    why = image.message;
    png_image_free(&image);
    return false;
  }
  if (image.width > kLargestSide || image.height > kLargestSide) {
    why = "larger than " + std::to_string(kLargestSide) + " pixels a side";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    why = image.message;
    png_image_free(&image);
    return false;
  }
  out = std::move(picture);
  return true;
}

}  // namespace

bool readFile(const std::filesystem::path& file, Picture& out, std::string& why) {
  png_image image = newImage();
  const bool begun = png_image_begin_read_from_file(&image, file.c_str()) != 0;
  return finishRead(image, begun, out, why);
}

bool read(const void* bytes, std::size_t size, Picture& out, std::string& why) {
  png_image image = newImage();
  const bool begun = png_image_begin_read_from_memory(&image, bytes, size) != 0;
  return finishRead(image, begun, out, why);
}

bool writeRgb(const std::uint8_t* pixels, int width, int height, int stride, std::string& out, std::string& why) {
  png_image image = newImage();
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Asked once for the size, then written into a buffer of that size.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) {
    why = image.message;
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) {
    why = image.message;
    return false;
  }
  out.resize(size);
  return true;
}

}  // namespace vx::png
