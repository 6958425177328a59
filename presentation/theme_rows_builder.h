#pragma once
#include <string>

namespace lumevard {

class ScrolledRows;
class ThemeHandler;

// A row's height and the distance from one row to the next, in reference pixels.
inline constexpr int kThemeRowHeight = 140;
inline constexpr int kThemeRowPitch = 160;

// Builds the rows of the theme screen's list under the scroller's content: one tappable row per
// preset of the handler's ThemeContainer, named "Row1", "Row2", ..., each with its selection mark
// and ownership mark, a preview of the theme's dots and its name, then the list's end. Hands the
// handler its list and the marks' sprites. Returns what keeps the rows from working, empty when
// they are sound; the scene is not to start otherwise.
[[nodiscard]] std::string BuildThemeRows(ThemeHandler& handler, ScrolledRows& scroller);

}  // namespace lumevard
