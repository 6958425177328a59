/*
 * Each maker clamps its sizes, builds a key and hands Paint() a function giving the colour at a
 * point. Paint() returns the sprite kept under that key, or paints, applies and keeps a new one.
 * Most shapes are distances to an edge turned into alpha by EdgeAlpha(), which is what softens
 * their outline.
 */
#include "engine/texture_factory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

constexpr int kMaxSize = 4096;
int Fit(int v) { return std::clamp(v, 1, kMaxSize); }

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
std::map<std::string, SpritePtr>& Kept() {
  static std::map<std::string, SpritePtr> kept;
  return kept;
}

// Paints a white texture whose alpha at each pixel centre (x, y measured from the centre, y up)
// is given by `alpha`.
SpritePtr Paint(const std::string& key, int width, int height, SpriteBorder border,
                const std::function<Color(float x, float y)>& colorAt) {
  auto& kept = Kept();
  // A hit ignores the size, border and colour function passed in, so the key has to settle all of
  // them. A new parameter that changes a picture must go into its key.
  if (auto it = kept.find(key); it != kept.end()) return it->second;
  auto texture = std::make_shared<Texture>(width, height);
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      // Centres lie on halves: a width of 4 gives x = -1.5, -0.5, 0.5, 1.5. y is flipped because
      // row 0 is the top.
      const float x = static_cast<float>(px) + 0.5f - static_cast<float>(width) * 0.5f;
      const float y = static_cast<float>(height) * 0.5f - (static_cast<float>(py) + 0.5f);
      texture->SetPixel(px, py, colorAt(x, y));
    }
  // Must follow the last SetPixel(), so that the texture's flags and runs describe the finished
  // picture.
  texture->Apply();
  SpritePtr sprite = Sprite::Create(std::move(texture), border);
  kept[key] = sprite;
  return sprite;
}

Color White(float alpha) { return Color{}.WithAlpha(mathf::Clamp01(alpha)); }

// Alpha of a point at `distance` from an edge, positive inside: a one-pixel soft edge.
float EdgeAlpha(float inside) { return mathf::Clamp01(inside + 0.5f); }

// Needs e0 and e1 to differ; SoftShadow() ensures it with a blur of at least 1.
float SmoothStep(float e0, float e1, float x) {
  const float t = mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Signed distance from a rounded box of half size (hx, hy) and corner radius r; negative inside.
float RoundedBoxDistance(float x, float y, float hx, float hy, float r) {
  // For a 20 by 20 box with radius 4, the point (9, 9) has q = (3, 3), so its distance is 4.24 - 4
  // = 0.24, just outside the corner. The centre has q = (-6, -6) and gives -6 - 4 = -10.
  const float qx = std::abs(x) - (hx - r), qy = std::abs(y) - (hy - r);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

// Values are written with six decimals, as in "circle:64.000000"; the colons keep neighbouring
// numbers apart.
std::string Key(const char* kind, std::initializer_list<float> values) {
  std::string k = kind;
  for (float v : values) k += ":" + std::to_string(v);
  return k;
}

}  // namespace

SpritePtr TextureFactory::Circle(int diameter) {
  const int d = Fit(diameter);
  const float r = static_cast<float>(d) * 0.5f;
  // A pixel centre 0.25 inside the rim gets alpha 0.75, and one 0.5 or more outside gets 0.
  return Paint(Key("circle", {static_cast<float>(d)}), d, d, {},
               [r](float x, float y) { return White(EdgeAlpha(r - std::hypot(x, y))); });
}

SpritePtr TextureFactory::Ring(int diameter, int thickness) {
  const int d = Fit(diameter);
  const float r = static_cast<float>(d) * 0.5f;
  // The greatest thickness puts `inner` at -0.5 or lower, which makes the inner edge opaque even
  // at the centre: the hole closes and the ring becomes a disc.
  const float inner = r - static_cast<float>(std::clamp(thickness, 1, d / 2 + 1));
  return Paint(Key("ring", {static_cast<float>(d), inner}), d, d, {}, [r, inner](float x, float y) {
    const float dist = std::hypot(x, y);
    return White(EdgeAlpha(r - dist) * EdgeAlpha(dist - inner));
  });
}

SpritePtr TextureFactory::SoftShadow(int diameter, int blur) {
  const int d = Fit(diameter);
  const float r = static_cast<float>(d) * 0.5f;
  const float b = static_cast<float>(std::clamp(blur, 1, d / 2 + 1));
  return Paint(Key("shadow", {static_cast<float>(d), b}), d, d, {},
               [r, b](float x, float y) { return White(1.f - SmoothStep(r - b, r, std::hypot(x, y))); });
}

SpritePtr TextureFactory::RoundedRect(int width, int height, int radius, int thickness) {
  const int w = Fit(width), h = Fit(height);
  // A radius above half the shorter side would make opposite corners overlap.
  const float r = static_cast<float>(std::clamp(radius, 0, std::min(w, h) / 2));
  const float t = static_cast<float>(std::max(0, thickness));
  const float hx = static_cast<float>(w) * 0.5f, hy = static_cast<float>(h) * 0.5f;
  // Borders reach one pixel past the corner so the soft edge stays out of the stretched middle.
  const float border = std::min(r + 1.f, std::min(hx, hy));
  // An outline thicker than the corner must also fit inside the border with its soft edge, or
  // stretching would widen it. Radius 8 and thickness 12 on a 64 square give a border of 9 but an
  // edge of 13. The caps at hx and hy below stop opposite borders from crossing.
  const float edge = std::max(border, t + 1.f);
  return Paint(Key("rounded", {static_cast<float>(w), static_cast<float>(h), r, t}), w, h,
               {std::min(edge, hx), std::min(edge, hy), std::min(edge, hx), std::min(edge, hy)},
               [=](float x, float y) {
                 const float dist = RoundedBoxDistance(x, y, hx, hy, r);
                 const float outer = EdgeAlpha(-dist);
                 // The outline is the band from -t to 0. With t = 4, a distance of -2 gives 1,
                 // while -6 gives EdgeAlpha(-2) = 0, the empty middle.
                 return White(t > 0 ? outer * EdgeAlpha(dist + t) : outer);
               });
}

SpritePtr TextureFactory::Gradient(int width, int height, Color from, Color to, GradientDirection direction) {
  const int w = Fit(width), h = Fit(height);
  const bool vertical = direction == GradientDirection::BOTTOM_TO_TOP;
  return Paint(Key("gradient", {static_cast<float>(w), static_cast<float>(h), from.r, from.g, from.b, from.a, to.r,
                                to.g, to.b, to.a, vertical ? 1.f : 0.f}),
               w, h, {}, [=](float x, float y) {
                 const float span = static_cast<float>(vertical ? h : w);
                 // Makes the first and last pixels exactly `from` and `to`: with a span of 4, -1.5
                 // gives 0 / 3 and 1.5 gives 3 / 3. A span of 1 would divide by zero, so it takes
                 // `from`.
                 const float at = span > 1 ? ((vertical ? y : x) + span * 0.5f - 0.5f) / (span - 1) : 0.f;
                 return mathf::Lerp(from, to, at);
               });
}

SpritePtr TextureFactory::Square(int size) {
  const int s = Fit(size);
  return Paint(Key("square", {static_cast<float>(s)}), s, s, {}, [](float, float) { return White(1); });
}

SpritePtr TextureFactory::Painted(const std::string& name, int width, int height, SpriteBorder border,
                                  const std::function<Color(float x, float y)>& colorAt) {
  // The prefix keeps a caller's name from meeting the key of a built-in shape.
  return Paint("painted:" + name, Fit(width), Fit(height), border, colorAt);
}

// Later calls paint again, so a shape asked for before and after this is two different sprites.
void TextureFactory::ForgetAll() { Kept().clear(); }

}  // namespace engine
