#pragma once
#include <span>
#include <string>
#include <string_view>

namespace lumevard {

// A place where a stored text's letter spacing differs from the usual one hair space.
// `anchor` is a piece of the unspaced text with a '|' at each joint it sets to `hairSpaces`
// hair spaces; a leading '^' pins the piece to the start of the text, a trailing '$' to its end,
// so "^|" and "|$" reach the text's outer edges.
struct SpacingException {
  std::string_view anchor;
  int hairSpaces = 0;
};

// The game's letter spacing: one hair space (U+200A) between every two neighbouring characters
// of a line, blanks and punctuation included, none next to a line break nor at either end of the
// text; then the exceptions, in order. An exception whose piece is not in the text, or not only
// once, is skipped with a log line.
std::string SpaceLetters(std::string_view text, std::span<const SpacingException> exceptions = {});

}  // namespace lumevard
