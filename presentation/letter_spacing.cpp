/*
 * Spreads a text by putting hair spaces between its characters. UsualJoints gives each joint its
 * usual count, Apply overwrites the counts an exception marks, and SpaceLetters then writes
 * characters and spaces in one pass. The work is done on decoded characters, so a letter of
 * several bytes is not split.
 */
#include "presentation/letter_spacing.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/utf8.h"

namespace lumevard {

namespace {

constexpr char32_t kLineBreak = U'\n';
constexpr char32_t kHairSpace = U'\u200A';

// Joint j stands before character j; joint 0 is the start of the text, joint n its end.
std::vector<int> UsualJoints(const std::u32string& chars) {
  // The characters a, b, line break, c have the joints 0 1 0 0 0. The loop leaves out both ends,
  // which stay 0.
  std::vector<int> joints(chars.size() + 1, 0);
  for (std::size_t j = 1; j < chars.size(); ++j)
    joints[j] = chars[j - 1] != kLineBreak && chars[j] != kLineBreak ? 1 : 0;
  return joints;
}

bool Apply(const SpacingException& exception, const std::u32string& chars, std::vector<int>& joints) {
  std::u32string anchor = engine::DecodeUtf8(exception.anchor);
  const bool atStart = !anchor.empty() && anchor.front() == U'^';
  if (atStart) anchor.erase(0, 1);
  const bool atEnd = !anchor.empty() && anchor.back() == U'$';
  if (atEnd) anchor.pop_back();

  std::u32string piece;
  std::vector<std::size_t> marks;  // joints of the piece, counted from its first character
  for (char32_t c : anchor) {
    if (c == U'|') {
      // In "^•| | |" the piece is the bullet and two blanks, with marks 1, 2 and 3; mark 3 is the
      // joint before the letter that follows.
      marks.push_back(piece.size());
    } else {
      piece.push_back(c);
    }
  }
  if (marks.empty()) return false;

  std::size_t at = std::u32string::npos;
  if (atStart) {
    if (chars.starts_with(piece)) at = 0;
  } else if (atEnd) {
    if (chars.ends_with(piece)) at = chars.size() - piece.size();
  } else {
    at = chars.find(piece);
    // An unpinned piece found twice is refused, since nothing tells which place is meant.
    if (at != std::u32string::npos && chars.find(piece, at + 1) != std::u32string::npos) return false;
  }
  if (at == std::u32string::npos || (atStart && atEnd && piece.size() != chars.size())) return false;
  // Counts are set, not added, so a later exception wins at a shared joint.
  for (std::size_t mark : marks) joints[at + mark] = exception.hairSpaces;
  return true;
}

}  // namespace

std::string SpaceLetters(std::string_view text, std::span<const SpacingException> exceptions) {
  const std::u32string chars = engine::DecodeUtf8(text);
  std::vector<int> joints = UsualJoints(chars);
  for (const SpacingException& exception : exceptions) {
    if (!Apply(exception, chars, joints))
      engine::Log::Error("Letter spacing: \"" + std::string(exception.anchor) + "\" does not fit \"" +
                         std::string(text) + "\"");
  }

  std::u32string out;
  out.reserve(chars.size() * 2 + 1);
  for (std::size_t j = 0; j <= chars.size(); ++j) {
    out.append(static_cast<std::size_t>(std::max(joints[j], 0)), kHairSpace);
    if (j < chars.size()) out.push_back(chars[j]);
  }
  return engine::EncodeUtf8(out);
}

}  // namespace lumevard
