/*
 * Cuts text in one forward scan, separator by separator.
 */
#include "engine/string_split.h"

namespace engine {

std::vector<std::string_view> SplitString(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // After a trailing separator, start equals text.size(), which substr accepts, giving an empty
  // piece.
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace engine
