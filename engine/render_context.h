#pragma once
#include <vector>

#include "engine/camera_view.h"
#include "engine/canvas.h"
#include "engine/math.h"
#include "engine/renderer.h"

namespace engine {

// What a renderer draws with in one frame: the canvas, the camera's view and the areas the sprite
// masks leave visible.
class RenderContext {
 public:
  RenderContext(Canvas& canvas, CameraView view, const std::vector<PixelRect>& maskAreas);

  Canvas& canvas() { return canvas_; }
  const CameraView& view() const { return view_; }
  // Disjoint areas a renderer with that interaction draws into.
  const std::vector<PixelRect>& Clips(MaskInteraction interaction) const;

  // An image region over a local rectangle placed by `localToWorld`, in the current clip. Pieces
  // that meet others (sliced, tiled) snap to whole pixels so their shared edges show no seam.
  void DrawQuad(const Affine2D& localToWorld, Rect local, const Texture* texture, Rect texels, Color tint,
                bool snapToPixels = false);
  // The pixel position of a world point.
  Vector2 ToPixel(Vector2 world) const { return view_.WorldToPixel(world); }

 private:
  Canvas& canvas_;
  CameraView view_;
  std::vector<PixelRect> whole_, inside_, outside_;
};

}  // namespace engine
