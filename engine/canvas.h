#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// A rectangle of whole pixels, x0 and y0 included, x1 and y1 excluded.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr PixelRect Intersect(PixelRect o) const {
    return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
  }
  constexpr bool operator==(const PixelRect&) const = default;
};

// A corner of a drawn triangle: where it lands in pixels, where it samples in texture pixels, and
// its tint.
struct CanvasVertex {
  Vector2 position;
  Vector2 texel;
  Color color;
};

// Pixels farther than `radius` from `center` are not drawn (soft over one pixel).
struct RevealCircle {
  Vector2 center;
  float radius = 0;
};

// The frame being drawn: opaque pixels, row 0 at the top, coordinates in pixels with x to the
// right and y downwards. Images are sampled bilinearly and blended over what is there; partly
// covered edge pixels of images are blended by their coverage, so sprites move smoothly.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height);
  void Clear(Color color);

  // Drawing stays inside the clip; the whole canvas by default.
  void SetClip(PixelRect clip);
  void ResetClip();
  PixelRect clip() const { return clip_; }
  void SetReveal(std::optional<RevealCircle> reveal) { reveal_ = reveal; }

  // The region `texels` of `texture` (null: plain white) stretched over `destination`, tinted.
  // A negative width or height mirrors the image.
  void DrawImage(const Texture* texture, Rect destination, Rect texels, Color tint);
  // Triangles, three vertices each; sampling stays inside `texelBounds` of the texture.
  void DrawTriangles(const Texture* texture, const CanvasVertex* vertices, std::size_t count, Rect texelBounds);

  Color GetPixel(int x, int y) const;
  const Pixel* data() const { return pixels_.data(); }

 private:
  struct Tap {  // where one pixel column or row samples
    int i0, i1, weight, coverage;
  };
  void BuildTaps(std::vector<Tap>& taps, int from, int to, float destStart, float destSize, float srcStart,
                 float srcSize, int textureSize) const;
  void DrawTriangle(const Texture* texture, CanvasVertex a, CanvasVertex b, CanvasVertex c, Rect texelBounds);
  int RevealWeight(float x, float y) const;

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
  PixelRect clip_;
  std::optional<RevealCircle> reveal_;
  std::vector<Tap> columns_, rows_;
};

}  // namespace engine
