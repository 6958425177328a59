#include "engine/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t kLow = 0x00ff00ff;
const Pixel kWhite = 0xffffffffu;

// Blend of two premultiplied pixels, weight 0..256 towards q.
inline Pixel Mix(Pixel p, Pixel q, std::uint32_t w) {
  const std::uint32_t iw = 256 - w;
  const std::uint32_t rb = (((p & kLow) * iw + (q & kLow) * w) >> 8) & kLow;
  const std::uint32_t ag = ((((p >> 8) & kLow) * iw + ((q >> 8) & kLow) * w) >> 8) & kLow;
  return rb | (ag << 8);
}

// Every channel times m / 256.
inline Pixel Scale(Pixel p, std::uint32_t m) {
  const std::uint32_t rb = (((p & kLow) * m) >> 8) & kLow;
  const std::uint32_t ag = ((((p >> 8) & kLow) * m) >> 8) & kLow;
  return rb | (ag << 8);
}

// Per-channel multipliers 0..256 of a premultiplied tint.
struct Tint {
  std::uint32_t r = 256, g = 256, b = 256, a = 256;
  bool white = true;
  static Tint Of(Color c) {
    const float a = mathf::Clamp01(c.a);
    auto m = [](float v) { return static_cast<std::uint32_t>(std::lround(mathf::Clamp01(v) * 256.f)); };
    Tint t{m(c.r * a), m(c.g * a), m(c.b * a), m(a)};
    t.white = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
  }
  Pixel Apply(Pixel p) const {
    if (white) return p;
    return ((p & 0xff) * r >> 8) | ((((p >> 8) & 0xff) * g >> 8) << 8) | ((((p >> 16) & 0xff) * b >> 8) << 16) |
           (((p >> 24) * a >> 8) << 24);
  }
};

// Source over destination; the destination stays opaque.
inline void BlendOver(Pixel& dst, Pixel src) {
  const std::uint32_t a = src >> 24;
  if (a == 0) return;
  if (a == 255) {
    dst = src;
    return;
  }
  const std::uint32_t inv = 255 - a;
  std::uint32_t rb = (dst & kLow) * inv + 0x00800080;
  rb = ((rb + ((rb >> 8) & kLow)) >> 8) & kLow;
  std::uint32_t ag = ((dst >> 8) & kLow) * inv + 0x00800080;
  ag = ((ag + ((ag >> 8) & kLow)) >> 8) & kLow;
  dst = (src + (rb | (ag << 8))) | 0xff000000u;
}

inline int CoverageOf(float lo, float hi) {  // overlap of a one-pixel span with [lo, hi], as 0..256
  return static_cast<int>(std::lround(std::clamp(hi - lo, 0.f, 1.f) * 256.f));
}

inline float EdgeFunction(Vector2 a, Vector2 b, Vector2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A pixel centre exactly on an edge belongs to one of the two triangles that share it.
inline bool OwnsEdge(Vector2 a, Vector2 b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

}  // namespace

Canvas::Canvas(int width, int height) : width_(0), height_(0) { Resize(width, height); }

void Canvas::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xff000000u);
  ResetClip();
}

void Canvas::Clear(Color color) {
  std::fill(pixels_.begin(), pixels_.end(), PremultipliedPixel(color.WithAlpha(1)));
}

void Canvas::SetClip(PixelRect clip) { clip_ = clip.Intersect({0, 0, width_, height_}); }
void Canvas::ResetClip() { clip_ = {0, 0, width_, height_}; }

Color Canvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return StraightColor(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}

int Canvas::RevealWeight(float x, float y) const {
  const float d = Vector2::Distance({x, y}, reveal_->center);
  return static_cast<int>(std::clamp(reveal_->radius - d + 0.5f, 0.f, 1.f) * 256.f);
}

void Canvas::BuildTaps(std::vector<Tap>& taps, int from, int to, float destStart, float destSize, float srcStart,
                       float srcSize, int textureSize) const {
  taps.resize(static_cast<std::size_t>(to - from));
  const float lo = std::max(0.f, std::min(srcStart, srcStart + srcSize));
  const float hi = std::min(static_cast<float>(textureSize), std::max(srcStart, srcStart + srcSize));
  // Sample positions in texel-centre space: texel k sits at k.
  const float first = lo, last = std::max(lo, hi - 1.f);
  const float step = srcSize / destSize;
  for (int i = from; i < to; ++i) {
    float s = srcStart + (static_cast<float>(i) + 0.5f - destStart) * step - 0.5f;
    s = std::clamp(s, first, last);
    const int i0 = static_cast<int>(s);
    const int i1 = std::min(i0 + 1, static_cast<int>(last));
    Tap& t = taps[static_cast<std::size_t>(i - from)];
    t.i0 = i0;
    t.i1 = std::max(i0, i1);
    t.weight = static_cast<int>((s - static_cast<float>(i0)) * 256.f);
    t.coverage = CoverageOf(std::max(static_cast<float>(i), destStart), std::min(static_cast<float>(i + 1), destStart + destSize));
  }
}

void Canvas::DrawImage(const Texture* texture, Rect dst, Rect src, Color tintColor) {
  if (dst.width < 0) {
    dst.x += dst.width;
    dst.width = -dst.width;
    src.x += src.width;
    src.width = -src.width;
  }
  if (dst.height < 0) {
    dst.y += dst.height;
    dst.height = -dst.height;
    src.y += src.height;
    src.height = -src.height;
  }
  if (!(dst.width > 0) || !(dst.height > 0) || tintColor.a <= 0) return;
  const PixelRect area = PixelRect{static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                                   static_cast<int>(std::ceil(dst.xMax())), static_cast<int>(std::ceil(dst.yMax()))}
                             .Intersect(clip_);
  if (area.empty()) return;
  const Tint tint = Tint::Of(tintColor);
  const bool flat = !texture || texture->uniform();
  const Pixel flatPixel = tint.Apply(texture ? texture->data()[0] : kWhite);
  const bool opaqueSource = (flat ? (flatPixel >> 24) == 255 : texture->opaque() && tint.a == 256) && !reveal_;

  BuildTaps(columns_, area.x0, area.x1, dst.x, dst.width, src.x, src.width, texture ? texture->width() : 1);
  BuildTaps(rows_, area.y0, area.y1, dst.y, dst.height, src.y, src.height, texture ? texture->height() : 1);
  const Pixel* texels = texture ? texture->data() : nullptr;
  const int stride = texture ? texture->width() : 0;

  for (int y = area.y0; y < area.y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y - area.y0)];
    Pixel* out = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    const Pixel* r0 = texels ? texels + static_cast<std::size_t>(row.i0) * static_cast<std::size_t>(stride) : nullptr;
    const Pixel* r1 = texels ? texels + static_cast<std::size_t>(row.i1) * static_cast<std::size_t>(stride) : nullptr;
    for (int x = area.x0; x < area.x1; ++x) {
      const Tap& col = columns_[static_cast<std::size_t>(x - area.x0)];
      Pixel p;
      if (flat) {
        p = flatPixel;
      } else {
        const Pixel top = col.weight ? Mix(r0[col.i0], r0[col.i1], static_cast<std::uint32_t>(col.weight)) : r0[col.i0];
        if (row.weight) {
          const Pixel bottom =
              col.weight ? Mix(r1[col.i0], r1[col.i1], static_cast<std::uint32_t>(col.weight)) : r1[col.i0];
          p = tint.Apply(Mix(top, bottom, static_cast<std::uint32_t>(row.weight)));
        } else {
          p = tint.Apply(top);
        }
      }
      int coverage = col.coverage * row.coverage >> 8;
      if (reveal_) coverage = coverage * RevealWeight(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) >> 8;
      if (coverage < 256) {
        p = Scale(p, static_cast<std::uint32_t>(coverage));
        BlendOver(out[x], p);
      } else if (opaqueSource) {
        out[x] = p;
      } else {
        BlendOver(out[x], p);
      }
    }
  }
}

void Canvas::DrawTriangles(const Texture* texture, const CanvasVertex* vertices, std::size_t count, Rect bounds) {
  for (std::size_t i = 0; i + 2 < count; i += 3) DrawTriangle(texture, vertices[i], vertices[i + 1], vertices[i + 2], bounds);
}

void Canvas::DrawTriangle(const Texture* texture, CanvasVertex a, CanvasVertex b, CanvasVertex c, Rect bounds) {
  float area = EdgeFunction(a.position, b.position, c.position);
  if (std::abs(area) < 1e-6f) return;
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  const float minX = std::min({a.position.x, b.position.x, c.position.x});
  const float maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y});
  const float maxY = std::max({a.position.y, b.position.y, c.position.y});
  const PixelRect box = PixelRect{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                                  static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))}
                            .Intersect(clip_);
  if (box.empty()) return;

  const bool ownA = OwnsEdge(b.position, c.position), ownB = OwnsEdge(c.position, a.position),
             ownC = OwnsEdge(a.position, b.position);
  const float inv = 1.f / area;
  // Premultiplied vertex tints.
  auto pm = [](Color k) { return Color{k.r * k.a, k.g * k.a, k.b * k.a, k.a}; };
  const Color ca = pm(a.color), cb = pm(b.color), cc = pm(c.color);
  const Pixel* texels = texture ? texture->data() : nullptr;
  const int tw = texture ? texture->width() : 1, th = texture ? texture->height() : 1;
  const float u0 = std::max(0.f, std::min(bounds.x, bounds.xMax()));
  const float u1 = std::max(u0, std::min(static_cast<float>(tw), std::max(bounds.x, bounds.xMax())) - 1.f);
  const float v0 = std::max(0.f, std::min(bounds.y, bounds.yMax()));
  const float v1 = std::max(v0, std::min(static_cast<float>(th), std::max(bounds.y, bounds.yMax())) - 1.f);

  for (int y = box.y0; y < box.y1; ++y) {
    Pixel* out = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = box.x0; x < box.x1; ++x) {
      const Vector2 p{static_cast<float>(x) + 0.5f, py};
      const float wa = EdgeFunction(b.position, c.position, p);
      const float wb = EdgeFunction(c.position, a.position, p);
      const float wc = EdgeFunction(a.position, b.position, p);
      if (wa < 0 || wb < 0 || wc < 0) continue;
      if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
      const float la = wa * inv, lb = wb * inv, lc = wc * inv;
      Pixel sample = kWhite;
      if (texels) {
        const float su = std::clamp(la * a.texel.x + lb * b.texel.x + lc * c.texel.x - 0.5f, u0, u1);
        const float sv = std::clamp(la * a.texel.y + lb * b.texel.y + lc * c.texel.y - 0.5f, v0, v1);
        const int x0 = static_cast<int>(su), y0 = static_cast<int>(sv);
        const int x1 = std::min(x0 + 1, static_cast<int>(u1)), y1 = std::min(y0 + 1, static_cast<int>(v1));
        const auto fx = static_cast<std::uint32_t>((su - static_cast<float>(x0)) * 256.f);
        const auto fy = static_cast<std::uint32_t>((sv - static_cast<float>(y0)) * 256.f);
        const Pixel* r0 = texels + static_cast<std::size_t>(y0) * static_cast<std::size_t>(tw);
        const Pixel* r1 = texels + static_cast<std::size_t>(y1) * static_cast<std::size_t>(tw);
        sample = Mix(Mix(r0[x0], r0[x1], fx), Mix(r1[x0], r1[x1], fx), fy);
      }
      Tint tint;
      tint.white = false;
      auto channel = [&](float va, float vb, float vc) {
        return static_cast<std::uint32_t>(std::clamp(la * va + lb * vb + lc * vc, 0.f, 1.f) * 256.f);
      };
      tint.r = channel(ca.r, cb.r, cc.r);
      tint.g = channel(ca.g, cb.g, cc.g);
      tint.b = channel(ca.b, cb.b, cc.b);
      tint.a = channel(ca.a, cb.a, cc.a);
      Pixel px = tint.Apply(sample);
      if (reveal_) px = Scale(px, static_cast<std::uint32_t>(RevealWeight(p.x, p.y)));
      BlendOver(out[x], px);
    }
  }
}

}  // namespace engine
