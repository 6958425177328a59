/*
 * Small value types for 2D geometry and colour; their operations return new values and leave the
 * operands alone. Affine2D ties the vectors together: Then composes a parent with its child, Apply
 * takes a point from local to outer space, and Invert takes it back.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Does not test s, so a caller whose divisor may be zero must rule that out first.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed where a Vector3 is expected, at depth 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
};

// An axis-aligned rectangle: x, y its lower left corner (or upper left in pixel space).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// A 2D placement (rotation, scale, translation) plus a depth that follows the parents' z offsets
// and scales: the world matrix of a transform.
struct Affine2D {
  // The defaults are the identity. A quarter turn anticlockwise, with y up, is a = 0, b = 1, c =
  // -1, d = 0, which takes (1, 0) to (0, 1).
  float a = 1, b = 0, c = 0, d = 1;  // linear part: columns (a, b) and (c, d)
  float tx = 0, ty = 0;
  float z = 0, zScale = 1;

  // The child acts first, so the order matters: a parent scaled by 2 and moved by 10 puts a child
  // at x = 3 at 2 * 3 + 10 = 16.
  constexpr Affine2D Then(const Affine2D& child) const {  // this * child
    return {a * child.a + c * child.b, b * child.a + d * child.b,   a * child.c + c * child.d,
            b * child.c + d * child.d, a * child.tx + c * child.ty + tx, b * child.tx + d * child.ty + ty,
            z + zScale * child.z,      zScale * child.zScale};
  }
  constexpr Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + zScale * p.z}; }
  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves the translation out, for directions and offsets, which have no position.
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Vector3 Invert(Vector3 p) const {
    const float det = a * d - b * c;
    // A zero determinant means the plane is squashed to a line or a point and has no inverse; the
    // origin is returned instead of dividing by zero.
    if (det == 0) return {0, 0, 0};
    const float x = p.x - tx, y = p.y - ty;
    // Undoes the translation first, then the linear part. A zero depth scale gives depth 0 but
    // still a correct x and y.
    return {(d * x - c * y) / det, (-b * x + a * y) / det, zScale == 0 ? 0 : (p.z - z) / zScale};
  }
  // No rotation or shear: rectangles stay axis-aligned.
  constexpr bool axisAligned() const { return b == 0 && c == 0; }
};

// RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // From 0xRRGGBB and an alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
    // Hex(0xFF8000) gives r = 1, g = 128 / 255, about 0.5, and b = 0. Bits above the lowest 24 are
    // ignored.
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

namespace mathf {
// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Holds t within 0..1, so Lerp(2, 6, 1.5) stops at 6 where LerpUnclamped goes on to 8. The vector
// and colour forms below inherit this for each component.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
inline constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
}  // namespace mathf

}  // namespace engine
