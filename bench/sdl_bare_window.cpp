// The floor for the game's start-up: a bare SDL2 program that opens a 1280 x 720 window,
// draws one frame and presents it, then quits. scripts/bench-startup.sh times it side by side
// with the game's start to its first drawn level frame. Not a Google Benchmark: one run is
// one sample. With VX_FIRST_FRAME_FILE set it notes the wall clock when its frame was shown.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "sdl_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 200, 80, 40, 255);
  const SDL_Rect box{600, 320, 80, 80};
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
  // The same note the game writes when its first frame is on screen.
  if (const char* file = std::getenv("VX_FIRST_FRAME_FILE"))
    if (std::FILE* f = std::fopen(file, "a")) {
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
      std::fprintf(f, "%lld\n", static_cast<long long>(ns));
      std::fclose(f);
    }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
