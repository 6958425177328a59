#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/font.h"
#include "engine/texture.h"

namespace engine {

// Vertical measures of a font at a size, in pixels: ascent above the baseline, descent below it
// (positive), and the distance from one baseline to the next.
struct LineMetrics {
  float ascent = 0, descent = 0, lineSkip = 0;
};

// A rendered glyph: white with its coverage as alpha; its top left corner stands `left` pixels
// right of the pen and `top` pixels above the baseline.
struct GlyphBitmap {
  std::shared_ptr<Texture> texture;
  int left = 0, top = 0;
};

// Glyphs of every font at every size asked, rendered with SDL2_ttf once and kept. Each character
// comes from the first font of the fallback chain that has it. Sizes are whole pixels in 1..512.
// Without fonts (fontconfig or a file missing) characters have no glyph, and a log line says so.
class GlyphCache {
 public:
  static GlyphCache& Instance();

  // The advance in pixels, or nothing when no font of the chain has the character.
  std::optional<float> Advance(const Font& font, FontStyle style, int pixelSize, char32_t ch);
  LineMetrics Metrics(const Font& font, FontStyle style, int pixelSize);
  // Null for a character without a glyph and for blank ones (spaces).
  std::shared_ptr<const GlyphBitmap> Bitmap(const Font& font, FontStyle style, int pixelSize, char32_t ch);

  static constexpr int kMaxPixelSize = 512;

 private:
  GlyphCache();
  ~GlyphCache();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
