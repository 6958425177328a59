#pragma once
#include <vector>

#include "engine/gradient.h"
#include "engine/math.h"
#include "engine/renderer.h"

namespace engine {

// A strip through `points` (in the object's local space unless `useWorldSpace`), `widthMultiplier`
// wide, coloured along its length by `colorGradient`. The material's main texture is stretched
// along the whole line; "_MaskPercentage" below 1 shows only that part of the length, from the
// first point; "_TopColor" and "_BottomColor" tint its two long edges. Corners are not joined.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> points;
  bool useWorldSpace = false;
  float widthMultiplier = 1;
  Gradient colorGradient;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositions(std::vector<Vector3> positions) { points = std::move(positions); }
  void Render(RenderContext& context) const override;

 private:
  // The gradient read along the length, made again only when the gradient changes.
  mutable Gradient rampOf_;
  mutable std::vector<Color> ramp_;
  mutable std::vector<Vector2> world_;  // the points in the world, and how far along each lies
  mutable std::vector<float> along_;
};

}  // namespace engine
