// Any bytes as a sprite sheet: decoded as PNG and converted to RGBA as the texture cache does.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstddef>
#include <cstdint>

namespace {

void load(const std::uint8_t* data, std::size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return;  // no bytes at all
  SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!loaded) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba) SDL_FreeSurface(rgba);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IMG_Init(IMG_INIT_PNG);
  // SDL sets up its error text and the decoder's state once, on first use; do that here so
  // that it is not taken for a leak of the first input that gets so far.
  const std::uint8_t notPng[] = "{ \"not\": \"a picture\" }";
  load(notPng, sizeof notPng);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  load(data, size);
  return 0;
}
