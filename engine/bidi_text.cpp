/*
 * Converts text from reading order to drawing order with FriBidi, joining Arabic letters on the
 * way. Lines for display use a left-to-right paragraph and skip the work when nothing needs it;
 * prepared names use a right-to-left paragraph and are wrapped so a later pass keeps their order.
 */
#include "engine/bidi_text.h"

#include <fribidi.h>

#include <vector>

#include "engine/utf8.h"

namespace engine {
namespace {

constexpr char32_t kLeftToRightOverride = 0x202d;
constexpr char32_t kPopDirectionalFormatting = 0x202c;

std::u32string Visual(std::u32string_view logical, FriBidiParType base) {
  std::u32string out;
  const auto len = static_cast<FriBidiStrIndex>(logical.size());
  if (len == 0) return out;
  // A copy, because shaping and reordering change the characters in place.
  std::vector<FriBidiChar> str(logical.begin(), logical.end());
  std::vector<FriBidiCharType> types(str.size());
  std::vector<FriBidiBracketType> brackets(str.size());
  std::vector<FriBidiLevel> levels(str.size());
  std::vector<FriBidiArabicProp> joining(str.size());
  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  // Zero means failure; the text then comes back in its logical order, unshaped.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0)
    return std::u32string(logical);
  fribidi_get_joining_types(str.data(), len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  // Shaping must precede reordering, since a letter's form depends on its neighbours in reading
  // order.
  fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), str.data());
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), len, 0, base, levels.data(), str.data(), nullptr) == 0)
    return std::u32string(logical);
  for (FriBidiChar ch : str)
    if (!IsInvisibleFormatCharacter(ch)) out.push_back(ch);
  return out;
}

bool IsMark(char32_t ch) { return fribidi_get_bidi_type(ch) == FRIBIDI_TYPE_NSM; }

}  // namespace

bool IsInvisibleFormatCharacter(char32_t ch) {
  return (ch >= 0x200b && ch <= 0x200f) || (ch >= 0x202a && ch <= 0x202e) || (ch >= 0x2060 && ch <= 0x2069) ||
         ch == 0xfeff || ch == 0x061c;
}

std::u32string VisualLine(std::u32string_view logicalLine) {
  // Also set by invisible characters alone, so that such lines go through Visual, which strips
  // them.
  bool anyRightToLeft = false;
  for (char32_t ch : logicalLine)
    if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(ch)) || IsInvisibleFormatCharacter(ch)) anyRightToLeft = true;
  if (!anyRightToLeft) return std::u32string(logicalLine);
  return Visual(logicalLine, FRIBIDI_PAR_LTR);
}

std::string ShapeRightToLeft(std::string_view text, RightToLeftShaping options) {
  std::u32string prepared;
  for (char32_t ch : DecodeUtf8(text)) {
    if (options.removeMarks && IsMark(ch)) continue;
    // Maps by offset: "3" becomes 0x0660 + 3 = 0x0663. Done before Visual, so the digits are
    // ordered as Arabic numbers.
    if (options.arabicIndicDigits && ch >= U'0' && ch <= U'9') ch = 0x0660 + (ch - U'0');
    prepared.push_back(ch);
  }
  std::u32string out;
  // Without the override, VisualLine would reverse the already reordered letters again; it strips
  // these two characters itself.
  out.push_back(kLeftToRightOverride);
  out += Visual(prepared, FRIBIDI_PAR_RTL);
  out.push_back(kPopDirectionalFormatting);
  return EncodeUtf8(out);
}

}  // namespace engine
