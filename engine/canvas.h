#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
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

// Rows of a frame, y0 included, y1 excluded, across its whole width.
struct RowSpan {
  int y0 = 0, y1 = 0;
  constexpr bool operator==(const RowSpan&) const = default;
};

class DrawList;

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
// covered edge pixels of images are blended by their coverage, so sprites move smoothly. An
// image or quad drawn exactly the same way again (a dot that stays put, a glyph, a still line)
// is sampled once and kept while it keeps being drawn; a frame starts with Clear.
//
// While a draw list records, the drawing calls are noted in it instead; Replay then draws the
// list over chosen rows. Every row is drawn the same whichever rows are drawn with it, so a frame
// redrawn over its changed rows is the frame drawn whole.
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
  // A convex quadrilateral, corners in order around it (two may coincide); texel positions and
  // tints vary evenly across it, as over a parallelogram. Sampling stays inside `texelBounds`.
  // With a ramp, the tint is also multiplied by the ramp's colour along u, its first entry at
  // texelBounds' left edge and its last at the right one.
  void DrawQuad(const Texture* texture, const CanvasVertex (&corners)[4], Rect texelBounds,
                const std::vector<Color>* ramp = nullptr);

  // Drawing calls go to `list` (null: drawn at once).
  void Record(DrawList* list) { recording_ = list; }
  // Draws the list's commands over the given rows only, what lies outside them left as it is.
  void Replay(const DrawList& list, const std::vector<RowSpan>& rows);
  // Changes whenever the pixels were changed other than by Replay (made, resized, drawn at once):
  // a frame replayed over its changed rows needs the frame before it underneath.
  std::uint64_t generation() const { return generation_; }

  Color GetPixel(int x, int y) const;
  const Pixel* data() const { return pixels_.data(); }

 private:
  struct Tap {  // where one pixel column or row samples
    int i0, i1, weight, coverage;
  };
  struct ImageKey {
    std::uint64_t texture, version, tint;
    float src[4], width, height, fractionX, fractionY;
    bool operator==(const ImageKey&) const = default;
  };
  struct ImageKeyHash {
    std::size_t operator()(const ImageKey& k) const;
  };
  struct KeptImage {
    std::vector<Pixel> pixels;
    std::uint64_t lastUsed = 0;
  };
  struct QuadKey {
    std::uint64_t texture, version;
    float values[36];  // corners (place, texel, tint) and texel bounds
    std::vector<Color> ramp;
    bool operator==(const QuadKey&) const = default;
  };
  struct QuadKeyHash {
    std::size_t operator()(const QuadKey& k) const;
  };
  struct Span {
    int y, x0, length;
    std::size_t offset;  // into the pixels
  };
  struct KeptQuad {
    std::vector<Span> spans;
    std::vector<Pixel> pixels;
    std::uint64_t lastUsed = 0;
  };

  void BuildTaps(std::vector<Tap>& taps, int from, int to, float destStart, float destSize, float srcStart,
                 float srcSize, int textureSize) const;
  // Calls sink(x, y, pixel) with the premultiplied, tinted, coverage-weighted pixel of every
  // position of `area` the image does not leave clear, or sink.Run(x0, x1, y, pixel) for a run of
  // one opaque pixel.
  template <class Sink>
  void Resample(const Texture* texture, Rect dst, Rect src, Color tint, PixelRect area, Sink sink);
  // The image's pixels, kept from when it was drawn before; null when it is to be drawn straight.
  const KeptImage* Keep(const Texture* texture, Rect dst, Rect src, Color tint, PixelRect full);
  // Whether a drawing of this hash was noted lately, noting it if not. Only a drawing seen again
  // is kept: one drawn once (a moving dot, a fade) makes no entry that would have to be forgotten.
  bool SeenBefore(std::size_t hash);
  // Calls sink(x, y, pixel) for every pixel of the quad within `limit` it does not leave clear.
  template <class Sink>
  void RasterizeQuad(const Texture* texture, const CanvasVertex (&corners)[4], Rect bounds,
                     const std::vector<Color>* ramp, PixelRect limit, Sink sink);
  // Room for `pixels` more kept pixels, after forgetting what was not drawn lately.
  bool MakeRoom(std::size_t pixels);
  void DrawImageNow(const Texture* texture, Rect destination, Rect texels, Color tint);
  void DrawQuadNow(const Texture* texture, const CanvasVertex (&corners)[4], Rect texelBounds,
                   const std::vector<Color>* ramp);
  void NoteDirectDrawing();
  int RevealWeight(float x, float y) const;

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
  PixelRect clip_;
  std::optional<RevealCircle> reveal_;
  std::vector<Tap> columns_, rows_;
  std::unordered_map<ImageKey, KeptImage, ImageKeyHash> kept_;
  std::unordered_map<QuadKey, KeptQuad, QuadKeyHash> keptQuads_;
  std::vector<std::size_t> seen_;  // hashes of drawings seen once, each in the slot its bits pick
  std::size_t keptPixels_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t lastEviction_ = 0;
  DrawList* recording_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
