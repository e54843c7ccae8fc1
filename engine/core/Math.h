#pragma once
// Small value types for positions, angles and the 3x3 linear part of a transform.
// Angles are degrees. Rotations by whole multiples of 90 degrees are exact (no rounding),
// so the four tank facings, two of which are mirror images, compare equal bit for bit.
#include <array>
#include <cmath>

namespace vx {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point at z = 0
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Sine and cosine of an angle in degrees, exact at multiples of 90.
inline void sinCosDegrees(float degrees, float& s, float& c) {
  const float turns = degrees / 90.0f;
  if (turns == std::floor(turns)) {
    static constexpr float sines[4] = {0, 1, 0, -1};
    const int q = ((static_cast<int>(turns) % 4) + 4) % 4;
    s = sines[q];
    c = sines[(q + 1) % 4];
    return;
  }
  const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
  s = static_cast<float>(std::sin(r));
  c = static_cast<float>(std::cos(r));
}

// Row-major 3x3 matrix: rotation times scale.
struct Mat3 {
  std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

  float operator()(int r, int c) const { return m[static_cast<size_t>(r * 3 + c)]; }
  float& operator()(int r, int c) { return m[static_cast<size_t>(r * 3 + c)]; }
  bool operator==(const Mat3&) const = default;

  Mat3 operator*(const Mat3& o) const {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        out(r, c) = (*this)(r, 0) * o(0, c) + (*this)(r, 1) * o(1, c) + (*this)(r, 2) * o(2, c);
    return out;
  }
  Vec3 operator*(Vec3 v) const {
    return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
            (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
            (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
  }
  Mat3 transposed() const {
    Mat3 t;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) t(r, c) = (*this)(c, r);
    return t;
  }
  static Mat3 scale(Vec3 s) {
    Mat3 out;
    out(0, 0) = s.x;
    out(1, 1) = s.y;
    out(2, 2) = s.z;
    return out;
  }
  // Rotation from angles about x, y and z: applied about z first, then x, then y.
  static Mat3 rotation(Vec3 euler) {
    float sx, cx, sy, cy, sz, cz;
    sinCosDegrees(euler.x, sx, cx);
    sinCosDegrees(euler.y, sy, cy);
    sinCosDegrees(euler.z, sz, cz);
    Mat3 rx, ry, rz;
    rx.m = {1, 0, 0, 0, cx, -sx, 0, sx, cx};
    ry.m = {cy, 0, sy, 0, 1, 0, -sy, 0, cy};
    rz.m = {cz, -sz, 0, sz, cz, 0, 0, 0, 1};
    return ry * rx * rz;
  }
  // The angles that rotation() turns back into this matrix (for a pure rotation).
  Vec3 toEuler() const;
};

inline Vec3 Mat3::toEuler() const {
  auto deg = [](double r) { return static_cast<float>(r * 180.0 / 3.14159265358979323846); };
  auto snap = [](float d) {
    const float q = std::round(d / 90.0f) * 90.0f;
    float out = std::fabs(d - q) < 1e-4f ? q : d;
    if (out < 0) out += 360.0f;
    if (out >= 360.0f) out -= 360.0f;
    return out == 0.0f ? 0.0f : out;  // no negative zero
  };
  // m(1,2) = -sin(x)
  const double sx = -static_cast<double>((*this)(1, 2));
  double x, y, z;
  if (std::fabs(sx) < 0.9999999) {
    x = std::asin(sx);
    y = std::atan2(static_cast<double>((*this)(0, 2)), static_cast<double>((*this)(2, 2)));
    z = std::atan2(static_cast<double>((*this)(1, 0)), static_cast<double>((*this)(1, 1)));
  } else {
    x = sx > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
    y = std::atan2(-static_cast<double>((*this)(2, 0)), static_cast<double>((*this)(0, 0)));
    z = 0;
  }
  return {snap(deg(x)), snap(deg(y)), snap(deg(z))};
}

}  // namespace vx
