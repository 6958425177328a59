#include "presentation/icon_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/math.h"
#include "engine/texture_factory.h"

namespace lumevard {

namespace {

// An outline is this share of the icon's size wide.
constexpr float kOutlineShare = 1.f / 12;

// Paints a shape given its distance to the edge in pixels (negative inside) as a solid or an outline.
template <typename EdgeDistance>
engine::SpritePtr PaintShape(const char* shape, int size, bool filled, EdgeDistance edgeAt) {
  const float outline = std::max(2.f, static_cast<float>(size) * kOutlineShare);
  const std::string name = std::string(shape) + " icon " + std::to_string(size) + (filled ? " filled" : " outline");
  return engine::TextureFactory::Painted(name, size, size, {}, [=](float x, float y) {
    const float edge = edgeAt(x, y);
    const float band = filled ? edge : std::abs(edge + outline * 0.5f) - outline * 0.5f;
    return engine::Color{1, 1, 1, std::clamp(0.5f - band, 0.f, 1.f)};
  });
}

}  // namespace

engine::SpritePtr StarIcon(int size, bool filled) {
  constexpr float rounding = 3;
  const float outer = static_cast<float>(size) * 0.5f - 3, inner = outer * 0.45f;
  std::array<engine::Vector2, 10> corners;
  for (int i = 0; i < 10; ++i) {
    const float angle = (90.f + 36.f * static_cast<float>(i)) * engine::mathf::kDegToRad;
    const float radius = (i % 2 == 0 ? outer : inner) - rounding;
    corners[static_cast<std::size_t>(i)] = {radius * std::cos(angle), radius * std::sin(angle)};
  }
  return PaintShape("star", size, filled, [=](float x, float y) {
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const engine::Vector2 a = corners[j], b = corners[i];
      const float ex = b.x - a.x, ey = b.y - a.y;
      const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.f, 1.f);
      nearest = std::min(nearest, std::hypot(x - a.x - t * ex, y - a.y - t * ey));
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
    }
    return (inside ? -nearest : nearest) - rounding;
  });
}

engine::SpritePtr HeartIcon(int size, bool filled) {
  // The heart is two round lobes on a point: in its own units it spans 1.21 across and 1.10 high,
  // the point at the origin.
  constexpr float width = 1.207f, height = 1.104f, lobeRadius = 0.35355f;
  const float unit = (static_cast<float>(size) - 4) / width;
  return PaintShape("heart", size, filled, [=](float x, float y) {
    const float px = std::abs(x) / unit, py = y / unit + height * 0.5f;
    float distance;
    if (px + py > 1) {
      distance = std::hypot(px - 0.25f, py - 0.75f) - lobeRadius;
    } else {
      const float along = 0.5f * std::max(px + py, 0.f);
      const float toTop = px * px + (py - 1) * (py - 1);
      const float toSide = (px - along) * (px - along) + (py - along) * (py - along);
      distance = std::sqrt(std::min(toTop, toSide)) * (px > py ? 1.f : -1.f);
    }
    return distance * unit;
  });
}

}  // namespace lumevard
