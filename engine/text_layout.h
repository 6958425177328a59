#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TextAnchor {
  UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
  MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
  LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
};
enum class TextAlignment { LEFT, CENTER, RIGHT };

// A character placed for drawing: its pen position on its baseline, in font pixels from the
// text's origin (x to the right, y upwards).
struct PlacedGlyph {
  char32_t ch;
  Vector2 pen;
  float advance;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;   // the widest line: the sum of its advances
  float height = 0;  // first ascent to last descent
  Rect bounds;       // of the lines' boxes, in font pixels around the origin
};

struct TextLineMetrics {
  float ascent = 0, descent = 0, lineSkip = 0;
};

// Lays text out: lines broken at "\n", each put in drawing order (right-to-left runs reversed),
// each character advancing the pen by its advance (characters without a glyph, and invisible
// format characters, add nothing and are left out). Lines are aligned within the block, and the
// block is placed on the origin as the anchor says.
TextLayout LayOutText(std::string_view utf8, const std::function<std::optional<float>(char32_t)>& advanceOf,
                      TextLineMetrics metrics, float lineSpacing, TextAnchor anchor, TextAlignment alignment);

}  // namespace engine
