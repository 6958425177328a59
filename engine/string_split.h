#pragma once
#include <string_view>
#include <vector>

namespace engine {

// The pieces of `text` between the separators; empty pieces count, so "a||b" gives three and
// "" gives one empty piece. The pieces view `text`.
std::vector<std::string_view> SplitString(std::string_view text, char separator);

}  // namespace engine
