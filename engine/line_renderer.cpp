/*
 * Draws a polyline as one textured quad per segment. Render takes the points to world space and
 * sums the distance to each, then walks the segments and cuts the line where the shown part of its
 * length ends. The scratch vectors and the colour ramp are mutable members reused between calls,
 * so two threads must not render the same object at once.
 */
#include "engine/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render_context.h"
#include "engine/transform.h"

namespace engine {
namespace {
constexpr std::size_t kRampSize = 64;
}  // namespace

void LineRenderer::Render(RenderContext& context) const {
  if (points.size() < 2 || widthMultiplier <= 0) return;
  const float shown = mathf::Clamp01(material ? material->GetFloat(Material::kMaskPercentage, 1.f) : 1.f);
  if (shown <= 0) return;
  const Affine2D m = useWorldSpace ? Affine2D{} : transform().localToWorldMatrix();
  const float halfWidth = widthMultiplier * 0.5f * (useWorldSpace ? 1.f : std::sqrt(std::abs(m.a * m.d - m.b * m.c)));

  std::vector<Vector2>& world = world_;
  std::vector<float>& along = along_;
  world.resize(points.size());
  along.assign(points.size(), 0.f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    world[i] = m.Apply(points[i].xy());
    if (i > 0) along[i] = along[i - 1] + Vector2::Distance(world[i - 1], world[i]);
  }
  const float length = along.back();
  // Coinciding points leave no length to divide by below.
  if (length <= 0) return;
  const float visible = shown * length;

  const Texture* texture = material ? material->mainTexture.get() : nullptr;
  const float tw = texture ? static_cast<float>(texture->width()) : 1.f;
  const float th = texture ? static_cast<float>(texture->height()) : 1.f;
  const Color top = material ? material->GetColor(Material::kTopColor, Color{}) : Color{};
  const Color bottom = material ? material->GetColor(Material::kBottomColor, Color{}) : Color{};
  // The gradient along the whole length, read per pixel.
  if (ramp_.empty() || !(rampOf_ == colorGradient)) {
    ramp_.resize(kRampSize);
    // Dividing by size - 1 makes the last sample fall exactly on 1, the gradient's end.
    for (std::size_t i = 0; i < ramp_.size(); ++i)
      ramp_[i] = colorGradient.Evaluate(static_cast<float>(i) / static_cast<float>(ramp_.size() - 1));
    rampOf_ = colorGradient;
  }

  for (std::size_t i = 0; i + 1 < world.size(); ++i) {
    // With points at distances 0, 4 and 10 and half shown, visible is 5: the second segment runs
    // from 4 to 5. The test below also drops zero-length segments, which dir would divide by.
    const float from = along[i], to = std::min(along[i + 1], visible);
    if (to <= from) continue;
    const Vector2 dir = (world[i + 1] - world[i]) / (along[i + 1] - along[i]);
    const Vector2 normal{-dir.y * halfWidth, dir.x * halfWidth};
    const Vector2 end = world[i] + dir * (to - from);
    // Measured against the whole length, so a mask cuts the image off instead of squeezing it.
    const float u0 = tw * from / length, u1 = tw * to / length;
    const CanvasVertex corners[4] = {{context.ToPixel(world[i] + normal), {u0, 0}, top},
                                     {context.ToPixel(end + normal), {u1, 0}, top},
                                     {context.ToPixel(end - normal), {u1, th}, bottom},
                                     {context.ToPixel(world[i] - normal), {u0, th}, bottom}};
    context.canvas().DrawQuad(texture, corners, {0, 0, tw, th}, &ramp_);
  }
}

}  // namespace engine
