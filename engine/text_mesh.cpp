/*
 * Measures and draws text from one mutable cache that the const methods fill. Layout() rebuilds
 * the glyph positions when an input differs from its cached copy and drops the bitmaps with them.
 * Render() calls it first, then fetches bitmaps again when the size on screen has changed.
 * Measuring needs the layout alone.
 */
#include "engine/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render_context.h"
#include "engine/sdl/glyph_cache.h"
#include "engine/transform.h"

namespace engine {

const Font& TextMesh::usedFont() const {
  // Held for the whole run, so its address stays fixed and Layout() can compare fonts by pointer.
  static const FontPtr fallback = Font::Default();
  return font ? *font : *fallback;
}

int TextMesh::usedFontSize() const {
  return std::clamp(fontSize > 0 ? fontSize : kDefaultFontSize, 1, GlyphCache::kMaxPixelSize);
}

bool TextMesh::GetCharacterAdvance(char32_t ch, float& advance) const {
  const std::optional<float> a = GlyphCache::Instance().Advance(usedFont(), fontStyle, usedFontSize(), ch);
  if (!a) return false;
  advance = *a;
  return true;
}

const TextLayout& TextMesh::Layout() const {
  Cache& c = cache_;
  const Font& f = usedFont();
  const int size = usedFontSize();
  // The cached fontSize starts at -1, which no clamped size equals, so the first call builds a
  // layout even for empty text. A new field that affects layout must be compared here and stored
  // below.
  if (c.text == text && c.font == &f && c.fontSize == size && c.fontStyle == fontStyle && c.lineSpacing == lineSpacing &&
      c.anchor == anchor && c.alignment == alignment)
    return c.layout;
  GlyphCache& glyphs = GlyphCache::Instance();
  const LineMetrics m = glyphs.Metrics(f, fontStyle, size);
  c.layout = LayOutText(
      text, [&](char32_t ch) { return glyphs.Advance(f, fontStyle, size, ch); }, {m.ascent, m.descent, m.lineSkip},
      lineSpacing, anchor, alignment);
  c.text = text;
  c.font = &f;
  c.fontSize = size;
  c.fontStyle = fontStyle;
  c.lineSpacing = lineSpacing;
  c.anchor = anchor;
  c.alignment = alignment;
  // Render() never asks for size 0, so this forces new bitmaps. Without it the old text's bitmaps
  // would be paired with the new glyphs.
  c.rasterSize = 0;
  c.bitmaps.clear();
  return c.layout;
}

float TextMesh::width() const { return Layout().width * characterSize * 0.1f * transform().lossyScale().x; }

// Leaves out the transform's scale, which width() includes.
Rect TextMesh::localBounds() const {
  const Rect b = Layout().bounds;
  const float s = characterSize * 0.1f;
  return {b.x * s, b.y * s, b.width * s, b.height * s};
}

void TextMesh::Render(RenderContext& context) const {
  const TextLayout& layout = Layout();
  if (layout.glyphs.empty() || color.a <= 0 || characterSize <= 0) return;
  const Affine2D m = transform().localToWorldMatrix();
  const float unitsPerFontPixel = characterSize * 0.1f;
  // Length of the local y axis in world units; turning the object does not change it.
  const float verticalScale = std::hypot(m.c, m.d);
  const float screenPixelsPerFontPixel = unitsPerFontPixel * verticalScale * context.view().pixelsPerUnit();
  // Font size 16, characterSize 1, scale 1 and 100 pixels per unit give 0.1 * 100 = 10 screen
  // pixels per font pixel, so 160 is wanted.
  const float wanted = static_cast<float>(cache_.fontSize) * screenPixelsPerFontPixel;
  // Under one pixel there is nothing to see, and `raster` must not be 0 because it divides below.
  if (wanted < 1) return;
  const int raster = std::min(GlyphCache::kMaxPixelSize, static_cast<int>(std::lround(wanted)));
  if (raster != cache_.rasterSize) {
    cache_.rasterSize = raster;
    cache_.bitmaps.clear();
    // One entry per glyph, null ones included, so that index i means the same glyph in both lists.
    for (const PlacedGlyph& g : layout.glyphs)
      cache_.bitmaps.push_back(GlyphCache::Instance().Bitmap(usedFont(), fontStyle, raster, g.ch));
  }
  // Font pixels per bitmap pixel.
  const float perBitmapPixel = static_cast<float>(cache_.fontSize) / static_cast<float>(raster);
  // The last test fails when the wanted size was capped; the bitmap must then be stretched by the
  // quad path.
  const bool crisp = m.axisAligned() && m.a > 0 && m.d > 0 && raster == static_cast<int>(std::lround(wanted));
  Canvas& canvas = context.canvas();
  for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
    const GlyphBitmap* bitmap = cache_.bitmaps[i].get();
    if (!bitmap) continue;
    const Texture& texture = *bitmap->texture;
    const PlacedGlyph& g = layout.glyphs[i];
    const Rect texels{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    if (crisp) {
      // Pen on a whole pixel, bitmap drawn one to one.
      const Vector2 pen = context.ToPixel(m.Apply(g.pen * unitsPerFontPixel));
      // Rounding the pen rather than the bitmap's corner keeps the letters of a line on one pixel
      // baseline. `top` is subtracted because pixel rows count downwards.
      const float x = std::round(pen.x) + static_cast<float>(bitmap->left);
      const float y = std::round(pen.y) - static_cast<float>(bitmap->top);
      canvas.DrawImage(&texture, {x, y, texels.width, texels.height}, texels, color);
      continue;
    }
    // Here y runs upwards in local space, so `top` is added, and the rectangle starts at its lower
    // edge, top - h.
    const float left = (g.pen.x + static_cast<float>(bitmap->left) * perBitmapPixel) * unitsPerFontPixel;
    const float top = (g.pen.y + static_cast<float>(bitmap->top) * perBitmapPixel) * unitsPerFontPixel;
    const float w = texels.width * perBitmapPixel * unitsPerFontPixel, h = texels.height * perBitmapPixel * unitsPerFontPixel;
    context.DrawQuad(m, {left, top - h, w, h}, &texture, texels, color);
  }
}

}  // namespace engine
