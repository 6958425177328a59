#include "engine/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A stretch of one axis: local from..to shows texels from texFrom (at `from`) to texTo.
struct Span {
  float from, to, texFrom, texTo;
};

constexpr int kMaxTilesPerAxis = 256;

void AddSpans(std::vector<Span>& out, bool tiled, float from, float to, float texFrom, float texTo, float ppu) {
  if (to - from <= 1e-6f || texFrom == texTo) return;
  const float tile = std::abs(texTo - texFrom) / ppu;
  if (!tiled || tile <= 0) {
    out.push_back({from, to, texFrom, texTo});
    return;
  }
  // Very small tiles over a large area grow so the piece count stays bounded.
  const float step = std::max(tile, (to - from) / kMaxTilesPerAxis);
  for (float at = from; at < to - 1e-6f; at += step) {
    const float end = std::min(to, at + step);
    const float part = (end - at) / step;
    out.push_back({at, end, texFrom, texFrom + (texTo - texFrom) * part});
  }
}

// Shrinks two borders together when they do not fit.
void FitBorders(float& low, float& high, float size) {
  const float both = low + high;
  if (both > size && both > 0) {
    const float f = size / both;
    low *= f;
    high *= f;
  }
}

}  // namespace

Rect SpriteLocalBounds(const Sprite& sprite, SpriteDrawMode mode, Vector2 size) {
  Vector2 s = sprite.size();
  if (mode != SpriteDrawMode::SIMPLE && (size.x != 0 || size.y != 0)) s = {std::abs(size.x), std::abs(size.y)};
  return {-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
}

std::vector<SpritePiece> SpritePieces(const Sprite& sprite, SpriteDrawMode mode, Vector2 size) {
  const Rect bounds = SpriteLocalBounds(sprite, mode, size);
  const Rect& r = sprite.rect;
  if (mode == SpriteDrawMode::SIMPLE) return {{bounds, r}};
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : Sprite::kPixelsPerUnit;
  const SpriteBorder& b = sprite.border;
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  FitBorders(left, right, bounds.width);
  FitBorders(bottom, top, bounds.height);
  const bool tiled = mode == SpriteDrawMode::TILED;

  std::vector<Span> xs, ys;
  AddSpans(xs, false, bounds.x, bounds.x + left, r.x, r.x + b.left, ppu);
  AddSpans(xs, tiled, bounds.x + left, bounds.xMax() - right, r.x + b.left, r.xMax() - b.right, ppu);
  AddSpans(xs, false, bounds.xMax() - right, bounds.xMax(), r.xMax() - b.right, r.xMax(), ppu);
  // Texture rows run downwards: the bottom of the sprite is the last rows of its rect.
  AddSpans(ys, false, bounds.y, bounds.y + bottom, r.yMax(), r.yMax() - b.bottom, ppu);
  AddSpans(ys, tiled, bounds.y + bottom, bounds.yMax() - top, r.yMax() - b.bottom, r.y + b.top, ppu);
  AddSpans(ys, false, bounds.yMax() - top, bounds.yMax(), r.y + b.top, r.y, ppu);

  std::vector<SpritePiece> pieces;
  pieces.reserve(xs.size() * ys.size());
  for (const Span& y : ys)
    for (const Span& x : xs)
      pieces.push_back({{x.from, y.from, x.to - x.from, y.to - y.from},
                        {x.texFrom, y.texTo, x.texTo - x.texFrom, y.texFrom - y.texTo}});
  return pieces;
}

}  // namespace engine
