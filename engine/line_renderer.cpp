#include "engine/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render_context.h"
#include "engine/transform.h"

namespace engine {
namespace {
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void LineRenderer::Render(RenderContext& context) const {
  if (points.size() < 2 || widthMultiplier <= 0) return;
  const float shown = mathf::Clamp01(material ? material->GetFloat(Material::kMaskPercentage, 1.f) : 1.f);
  if (shown <= 0) return;
  const Affine2D m = useWorldSpace ? Affine2D{} : transform().localToWorldMatrix();
  const float halfWidth = widthMultiplier * 0.5f * (useWorldSpace ? 1.f : std::sqrt(std::abs(m.a * m.d - m.b * m.c)));

  std::vector<Vector2> world(points.size());
  std::vector<float> along(points.size(), 0.f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    world[i] = m.Apply(points[i].xy());
    if (i > 0) along[i] = along[i - 1] + Vector2::Distance(world[i - 1], world[i]);
  }
  const float length = along.back();
  if (length <= 0) return;
  const float visible = shown * length;

  const Texture* texture = material ? material->mainTexture.get() : nullptr;
  const float tw = texture ? static_cast<float>(texture->width()) : 1.f;
  const float th = texture ? static_cast<float>(texture->height()) : 1.f;
  const Color top = material ? material->GetColor(Material::kTopColor, Color{}) : Color{};
  const Color bottom = material ? material->GetColor(Material::kBottomColor, Color{}) : Color{};
  std::vector<float> keyDistances;
  for (float t : colorGradient.keyTimes()) keyDistances.push_back(t * length);

  std::vector<CanvasVertex> vertices;
  for (std::size_t i = 0; i + 1 < world.size(); ++i) {
    const float from = along[i], to = std::min(along[i + 1], visible);
    if (to <= from) continue;
    const Vector2 dir = (world[i + 1] - world[i]) / (along[i + 1] - along[i]);
    const Vector2 normal{-dir.y * halfWidth, dir.x * halfWidth};
    // Cut at every gradient key so the colours change where the keys say.
    std::vector<float> cuts{from};
    for (float k : keyDistances)
      if (k > from && k < to) cuts.push_back(k);
    cuts.push_back(to);
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const float d0 = cuts[c], d1 = cuts[c + 1];
      const Vector2 p0 = world[i] + dir * (d0 - from), p1 = world[i] + dir * (d1 - from);
      const Color c0 = colorGradient.Evaluate(d0 / length), c1 = colorGradient.Evaluate(d1 / length);
      const float u0 = tw * d0 / length, u1 = tw * d1 / length;
      const CanvasVertex a{context.ToPixel(p0 + normal), {u0, 0}, Times(c0, top)};
      const CanvasVertex b{context.ToPixel(p1 + normal), {u1, 0}, Times(c1, top)};
      const CanvasVertex cc{context.ToPixel(p1 - normal), {u1, th}, Times(c1, bottom)};
      const CanvasVertex d{context.ToPixel(p0 - normal), {u0, th}, Times(c0, bottom)};
      vertices.insert(vertices.end(), {a, b, cc, a, cc, d});
    }
  }
  context.canvas().DrawTriangles(texture, vertices.data(), vertices.size(), {0, 0, tw, th});
}

}  // namespace engine
