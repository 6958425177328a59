#pragma once
#include <string>

namespace engine {
class Object;
}

namespace lumevard {

class ThemeHandler;

// The theme screen's list on `list`: a scrolling list over one row per theme, between the
// screen's title and its bottom edge, showing only whole rows. Returns what keeps the rows from
// working, empty when they are sound.
[[nodiscard]] std::string BuildThemeList(engine::Object& list, ThemeHandler& themes);

}  // namespace lumevard
