/*
 * Builds the layout in two passes. The first cuts the text at line feeds and sums each line's
 * advances from zero; the second, which needs the widest line, shifts each line for alignment and
 * anchor. Advances come from the caller's function, so no font is touched here.
 */
#include "engine/text_layout.h"

#include <algorithm>

#include "engine/bidi_text.h"
#include "engine/utf8.h"

namespace engine {
namespace {

struct Line {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;
};

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

TextLayout LayOutText(std::string_view utf8, const std::function<std::optional<float>(char32_t)>& advanceOf,
                      TextLineMetrics metrics, float lineSpacing, TextAnchor anchor, TextAlignment alignment) {
  std::vector<Line> lines;
  const std::u32string text = DecodeUtf8(utf8);
  std::size_t start = 0;
  // With `<=`, "" gives one empty line and "a\n" gives two, so `lines` is never empty and
  // `lines.size() - 1` below cannot wrap.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    Line line;
    for (char32_t ch : VisualLine(std::u32string_view(text).substr(start, end - start))) {
      if (ch == U'\r' || IsInvisibleFormatCharacter(ch)) continue;
      const std::optional<float> advance = advanceOf(ch);
      if (!advance) continue;
      line.glyphs.push_back({ch, {line.width, 0}, *advance});
      line.width += *advance;
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }

  TextLayout layout;
  for (const Line& l : lines) layout.width = std::max(layout.width, l.width);
  const float step = metrics.lineSkip * lineSpacing;
  layout.height = metrics.ascent + metrics.descent + step * static_cast<float>(lines.size() - 1);
  const float left = Column(anchor) == 0 ? 0 : (Column(anchor) == 1 ? -layout.width * 0.5f : -layout.width);
  // y runs upwards and the text hangs below `top`, so a lower anchor lifts it by the full height:
  // 56 for that block, 28 for a middle anchor.
  const float top = Row(anchor) == 0 ? 0 : (Row(anchor) == 1 ? layout.height * 0.5f : layout.height);
  layout.bounds = {left, top - layout.height, layout.width, layout.height};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    const float slack = layout.width - l.width;
    const float x = left + (alignment == TextAlignment::LEFT ? 0 : (alignment == TextAlignment::CENTER ? slack * 0.5f : slack));
    const float baseline = top - metrics.ascent - step * static_cast<float>(i);
    for (PlacedGlyph g : l.glyphs) {
      g.pen = {g.pen.x + x, baseline};
      layout.glyphs.push_back(g);
    }
  }
  return layout;
}

}  // namespace engine
