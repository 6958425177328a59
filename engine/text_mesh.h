#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/math.h"
#include "engine/renderer.h"
#include "engine/text_layout.h"

namespace engine {

struct GlyphBitmap;

// Text drawn in the scene. One pixel of the font at `fontSize` is `characterSize` × 0.1 world
// units (times the object's scale), so a character's width in world units is its advance ×
// characterSize × 0.1 × the world scale in x, and a text's drawn width is the sum of those.
// Lines break at "\n"; right-to-left runs are reordered and Arabic is joined. Glyphs are drawn
// at the screen's own resolution and kept, so an unchanged text costs almost nothing per frame.
class TextMesh : public Renderer {
 public:
  static constexpr int kDefaultFontSize = 16;  // used when fontSize is 0

  std::string text;  // UTF-8
  FontPtr font;      // null: DejaVu Sans
  int fontSize = 0;  // pixels, 1..512
  float characterSize = 1;
  float lineSpacing = 1;
  FontStyle fontStyle = FontStyle::NORMAL;
  TextAnchor anchor = TextAnchor::UPPER_LEFT;
  TextAlignment alignment = TextAlignment::LEFT;
  Color color;

  // The advance of one character in font pixels at fontSize and fontStyle; false when no font
  // of the fallback chain has it.
  bool GetCharacterAdvance(char32_t ch, float& advance) const;
  // The drawn width of the widest line, in world units.
  float width() const;
  // The lines' box in the object's local space.
  Rect localBounds() const;

  void Render(RenderContext& context) const override;

 private:
  struct Cache {
    std::string text;
    const Font* font = nullptr;
    int fontSize = -1;
    FontStyle fontStyle = FontStyle::NORMAL;
    float lineSpacing = 0;
    TextAnchor anchor = TextAnchor::UPPER_LEFT;
    TextAlignment alignment = TextAlignment::LEFT;
    TextLayout layout;
    int rasterSize = 0;  // the size the bitmaps below were drawn at
    std::vector<std::shared_ptr<const GlyphBitmap>> bitmaps;
  };
  const Font& usedFont() const;
  int usedFontSize() const;
  const TextLayout& Layout() const;

  mutable Cache cache_;
};

}  // namespace engine
