/*
 * Stores the given preset index and looks its colour up again whenever the widget is enabled, so
 * an index that arrives before the handler exists takes effect later.
 */
#include "presentation/theme_updater_custom.h"

#include "presentation/theme_handler.h"

namespace lumevard {

void ThemeUpdaterCustom::UpdateTheme(int themeIndex) {
  if (themeIndex < 0) return;
  currentThemeIndex = themeIndex;
  TintWithGivenTheme();
}

void ThemeUpdaterCustom::TintWithGivenTheme() {
  if (!ThemeHandler::Instance() || currentThemeIndex < 0) return;
  if (const auto color = PoolColor(ThemeHandler::PresetAt(currentThemeIndex), colorPoolIndex))
    Tint(object(), rendererType, *color);
}

}  // namespace lumevard
