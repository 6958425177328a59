#include "screens/level_manager.h"

#include "presentation/theme_handler.h"

namespace lumevard {

// Applies the theme kept on the device; the level lists arrive with the level browser.
void LevelManager::GenerateLevelsByTheme() {
  if (ThemeHandler* themes = ThemeHandler::Instance()) themes->SetThemeAndUpdate(ThemeHandler::StoredThemeId());
}

}  // namespace lumevard
