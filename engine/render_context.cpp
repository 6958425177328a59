/*
 * Works out once per frame which canvas areas the masks leave visible, and maps sprite rectangles
 * from local space to pixels for drawing. The constructor builds the three clip lists that Clips
 * hands out; DrawQuad itself applies no clip and relies on the one in force.
 */
#include "engine/render_context.h"

#include <cmath>

#include "engine/pixel_region.h"

namespace engine {

RenderContext::RenderContext(Canvas& canvas, CameraView view, const std::vector<PixelRect>& maskAreas)
    : canvas_(canvas), view_(view) {
  const PixelRect frame{0, 0, canvas.width(), canvas.height()};
  whole_ = {frame};
  std::vector<PixelRect> clipped;
  // Masks are cut to the canvas first, so the clip lists stay within the frame. With no masks,
  // inside_ is empty and outside_ covers the whole frame.
  for (const PixelRect& r : maskAreas)
    if (PixelRect c = r.Intersect(frame); !c.empty()) clipped.push_back(c);
  inside_ = DisjointUnion(clipped);
  outside_ = Complement(frame, inside_);
}

const std::vector<PixelRect>& RenderContext::Clips(MaskInteraction interaction) const {
  switch (interaction) {
    case MaskInteraction::NONE: return whole_;
    case MaskInteraction::VISIBLE_INSIDE_MASK: return inside_;
    case MaskInteraction::VISIBLE_OUTSIDE_MASK: return outside_;
  }
  return whole_;
}

void RenderContext::DrawQuad(const Affine2D& m, Rect local, const Texture* texture, Rect texels, Color tint,
                             bool snapToPixels) {
  // Without rotation or shear two opposite corners describe the result, so a plain image draw is
  // enough.
  if (m.axisAligned()) {
    // The local top edge shows the top texel row; a flip through a negative scale mirrors.
    Vector2 topLeft = ToPixel(m.Apply(Vector2{local.x, local.yMax()}));
    Vector2 bottomRight = ToPixel(m.Apply(Vector2{local.xMax(), local.y}));
    if (snapToPixels) {
      // Corners are rounded, not sizes, so neighbours agree on a shared edge. A piece from 10.4 to
      // 20.6 becomes 10 to 21; rounding its width of 10.2 would end it at 20, one short of the
      // next piece.
      topLeft = {std::round(topLeft.x), std::round(topLeft.y)};
      bottomRight = {std::round(bottomRight.x), std::round(bottomRight.y)};
    }
    canvas_.DrawImage(texture, {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                      texels, tint);
    return;
  }
  // The first digit picks left or right, the second bottom or top in local space; the bottom takes
  // texels.yMax() because texel rows count downwards. The corners below run around the outline,
  // and snapping is not applied here.
  const Vector2 t00{texels.x, texels.yMax()}, t10{texels.xMax(), texels.yMax()}, t01{texels.x, texels.y},
      t11{texels.xMax(), texels.y};
  const CanvasVertex corners[4] = {{ToPixel(m.Apply(Vector2{local.x, local.y})), t00, tint},
                                   {ToPixel(m.Apply(Vector2{local.xMax(), local.y})), t10, tint},
                                   {ToPixel(m.Apply(Vector2{local.xMax(), local.yMax()})), t11, tint},
                                   {ToPixel(m.Apply(Vector2{local.x, local.yMax()})), t01, tint}};
  canvas_.DrawQuad(texture, corners, texels);
}

}  // namespace engine
