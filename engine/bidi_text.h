#pragma once
#include <string>
#include <string_view>

namespace engine {

// One line of text in drawing order, left to right: right-to-left runs (Hebrew, Arabic) reversed
// and Arabic letters joined into their presentation forms. The paragraph reads left to right.
std::u32string VisualLine(std::u32string_view logicalLine);

// Characters that take no room and show nothing: bidi controls, zero-width marks.
bool IsInvisibleFormatCharacter(char32_t ch);

struct RightToLeftShaping {
  bool removeMarks = true;         // leave out vowel points and other diacritic marks
  bool arabicIndicDigits = true;   // 0-9 as U+0660..U+0669
};

// A right-to-left text (a player's name) prepared for a renderer that lays text out from left to
// right: a right-to-left paragraph, shaped and reordered, held in a left-to-right override so a
// text mesh draws it as it stands (the override characters take no room).
std::string ShapeRightToLeft(std::string_view text, RightToLeftShaping options = {});

}  // namespace engine
