#include "window/whole_game.h"

namespace window_testing {

using lumevard::ScreenType;

// From the level screen home, to the themes, where the second theme is chosen: the theme screen,
// the home and the level screens look as the game's builders draw them in it.
void WholeGame::ThemeChanged() {
  LayoutOracle& oracle = *oracle_;
  const Screens first = LearnScreens();
  const WindowPoint themes = oracle.Named(ScreenType::HOME, "Themes Button");
  const WindowPoint second = oracle.Named(ScreenType::THEME, "Row2");
  const WindowPoint themesBack = oracle.Named(ScreenType::THEME, "Back Button");
  const Frame themeScreen = oracle.Shot();
  oracle.player.TapNamed(oracle.player.sh->ScreenObject(ScreenType::THEME), "Row2", 30);
  const Frame themeScreenInSecond = oracle.Shot();
  const Screens inSecond = LearnScreens();

  // Most of what tells the two themes apart shows as in the second (the level screen's centred
  // card is the player's own).
  auto inTheSecondTheme = [](const Frame& firstLook, const Frame& secondLook, double likeness) {
    return [&firstLook, &secondLook, likeness](const Frame& frame) {
      return Likeness(frame, secondLook) >= likeness && ChangeMade(frame, firstLook, secondLook) >= 0.8;
    };
  };
  ASSERT_TRUE(TapUntilLike(first.levelBack, first.home, "bo-home-before-the-theme", 0.95));
  ASSERT_TRUE(TapUntilLike(themes, themeScreen, "bo-themes", 0.9));
  ASSERT_TRUE(TapUntil(second, inTheSecondTheme(themeScreen, themeScreenInSecond, 0.97), "bo-second-theme-chosen"));
  ASSERT_TRUE(TapUntil(themesBack, inTheSecondTheme(first.home, inSecond.home, 0.95), "bo-home-in-the-second-theme"));
  ASSERT_TRUE(TapUntil(inSecond.linear, inTheSecondTheme(first.level, inSecond.level, 0.8), "bo-level-screen-in-the-second-theme"));
}

}  // namespace window_testing
