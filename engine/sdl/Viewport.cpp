/*
 * Computes the letter-boxed picture rectangle and its scale; an output or native size that is not
 * positive yields the default Viewport.
 */
#include "engine/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

namespace vx::sdl {

Viewport fitViewport(Vec2 output, Vec2 native, bool wholeOnly) {
  Viewport v;
  if (output.x <= 0 || output.y <= 0 || native.x <= 0 || native.y <= 0) return v;
  const float fit = std::min(output.x / native.x, output.y / native.y);
  const float whole = std::floor(fit);
  float scale = fit;
  // 1920x1080 over 768x432 fits 2.5 times; 2 / 2.5 is 0.8, below 0.9, so unless wholeOnly is set
  // worldScale becomes 3.
  if (whole >= 1 && (wholeOnly || whole / fit >= kExactFill - 1e-4f)) {
    scale = whole;
    v.exact = true;
  }
  const float w = v.exact ? native.x * scale : std::round(native.x * scale);
  const float h = v.exact ? native.y * scale : std::round(native.y * scale);
  v.area = {std::floor((output.x - w) / 2), std::floor((output.y - h) / 2), w, h};
  v.worldScale = std::max(1, static_cast<int>(std::ceil(scale - 1e-4f)));
  return v;
}

}  // namespace vx::sdl
