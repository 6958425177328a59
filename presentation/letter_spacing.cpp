#include "presentation/letter_spacing.h"

#include <vector>

#include "engine/log.h"

namespace lumevard {

namespace {

constexpr char32_t kLineBreak = U'\n';
constexpr std::string_view kHairSpaceUtf8 = "\u200A";

// The texts are the game's own constant data, so the decoder only needs well-formed UTF-8; a
// stray byte is kept as a character of its own rather than dropped.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Joint j stands before character j; joint 0 is the start of the text, joint n its end.
std::vector<int> UsualJoints(const std::u32string& chars) {
  std::vector<int> joints(chars.size() + 1, 0);
  for (std::size_t j = 1; j < chars.size(); ++j)
    joints[j] = chars[j - 1] != kLineBreak && chars[j] != kLineBreak ? 1 : 0;
  return joints;
}

bool Apply(const SpacingException& exception, const std::u32string& chars, std::vector<int>& joints) {
  std::u32string anchor = Decode(exception.anchor);
  const bool atStart = !anchor.empty() && anchor.front() == U'^';
  if (atStart) anchor.erase(0, 1);
  const bool atEnd = !anchor.empty() && anchor.back() == U'$';
  if (atEnd) anchor.pop_back();

  std::u32string piece;
  std::vector<std::size_t> marks;  // joints of the piece, counted from its first character
  for (char32_t c : anchor) {
    if (c == U'|') {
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
    if (at != std::u32string::npos && chars.find(piece, at + 1) != std::u32string::npos) return false;
  }
  if (at == std::u32string::npos || (atStart && atEnd && piece.size() != chars.size())) return false;
  for (std::size_t mark : marks) joints[at + mark] = exception.hairSpaces;
  return true;
}

}  // namespace

std::string SpaceLetters(std::string_view text, std::span<const SpacingException> exceptions) {
  const std::u32string chars = Decode(text);
  std::vector<int> joints = UsualJoints(chars);
  for (const SpacingException& exception : exceptions) {
    if (!Apply(exception, chars, joints))
      engine::Log::Error("Letter spacing: \"" + std::string(exception.anchor) + "\" does not fit \"" +
                         std::string(text) + "\"");
  }

  std::string out;
  out.reserve(text.size() * 4);
  for (std::size_t j = 0; j <= chars.size(); ++j) {
    for (int k = 0; k < joints[j]; ++k) out.append(kHairSpaceUtf8);
    if (j < chars.size()) Append(out, chars[j]);
  }
  return out;
}

}  // namespace lumevard
