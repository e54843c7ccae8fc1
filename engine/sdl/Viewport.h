#pragma once
// Where the game's picture goes in a window: the largest rectangle of the game's aspect that
// fits (the rest is letter-boxed), snapped to a whole multiple of the art's own size when one
// fills nearly as much, so pixel art stays crisp. When no whole multiple fits well, the world
// is drawn at the next whole multiple above and smoothed down to the rectangle.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace vx::sdl {

struct Viewport {
  Rect area;           // output pixels (origin top-left) that show the game
  int worldScale = 1;  // the world is drawn at nativeSize x worldScale, then fitted into area
  bool exact = false;  // area is exactly nativeSize x worldScale: no smoothing needed

  // A point of the output (pixels) as a point of the game's screen (pixels of `area`).
  Vec2 toGame(Vec2 output) const { return {output.x - area.x, output.y - area.y}; }
  bool operator==(const Viewport&) const = default;
};

// A whole multiple must fill at least this share of the best fit to be preferred.
inline constexpr float kExactFill = 0.9f;

// output: the drawable size in pixels; native: the game's picture in art pixels. wholeOnly:
// always a whole multiple (pixel-exact scaling), however much is letter-boxed, unless the
// output is smaller than the art itself.
Viewport fitViewport(Vec2 output, Vec2 native, bool wholeOnly = false);

}  // namespace vx::sdl
