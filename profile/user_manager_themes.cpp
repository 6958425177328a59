#include <algorithm>

#include "presentation/theme_handler.h"
#include "profile/user_manager.h"

namespace lumevard {

bool UserManager::DoesUserHaveTheme(std::string_view themeId) const {
  return std::find(ownedThemes.begin(), ownedThemes.end(), themeId) != ownedThemes.end();
}

void UserManager::AddToThemeList(std::string_view themeId) {
  if (!DoesUserHaveTheme(themeId)) ownedThemes.emplace_back(themeId);
}

std::vector<std::string> UserManager::ThemePresetIds() const {
  std::vector<std::string> ids;
  if (const ThemeHandler* themes = ThemeHandler::Instance(); themes && themes->themeContainer)
    for (const ThemeContainer::ThemePreset& preset : themes->themeContainer->themePresets) ids.push_back(preset.themeId);
  return ids;
}

}  // namespace lumevard
