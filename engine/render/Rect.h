#pragma once
// An axis-aligned rectangle in screen pixels: origin top-left, y grows downward.
#include <algorithm>

#include "engine/core/Math.h"

namespace vx {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float left() const { return x; }
  constexpr float top() const { return y; }
  constexpr float right() const { return x + w; }
  constexpr float bottom() const { return y + h; }
  constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  // A point at fractions of the size: (0, 0) top-left, (1, 1) bottom-right.
  constexpr Vec2 pointAt(Vec2 fraction) const { return {x + w * fraction.x, y + h * fraction.y}; }
  // Edges count as inside; an empty rectangle holds nothing.
  constexpr bool contains(Vec2 p) const {
    return w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  constexpr bool overlaps(const Rect& o) const {
    return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
  }
  // The smallest rectangle around the points.
  static Rect bounding(const Vec2* points, int count) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
      x0 = std::min(x0, points[i].x);
      y0 = std::min(y0, points[i].y);
      x1 = std::max(x1, points[i].x);
      y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace vx
