#include <algorithm>

#include "profile/user_manager.h"

namespace lumevard {

bool UserManager::DoesUserHaveTheme(std::string_view themeId) const {
  return std::find(ownedThemes.begin(), ownedThemes.end(), themeId) != ownedThemes.end();
}

void UserManager::AddToThemeList(std::string_view themeId) {
  if (!DoesUserHaveTheme(themeId)) ownedThemes.emplace_back(themeId);
}

// The theme presets arrive with the themes; until then there are none to own.
std::vector<std::string> UserManager::ThemePresetIds() const { return {}; }

}  // namespace lumevard
