/*
 * Keeps the list of themes the player owns, in memory and in one scrambled device row.
 * GrantPrizeTheme joins the steps: it marks the theme on the theme screen, adds it to ownedThemes
 * and stores the list.
 */
#include <algorithm>

#include "engine/log.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"

namespace lumevard {

bool UserManager::DoesUserHaveTheme(std::string_view themeId) const {
  return std::find(ownedThemes.begin(), ownedThemes.end(), themeId) != ownedThemes.end();
}

// Changes memory only; call UpdateLocalThemeInfo afterwards to keep the theme across restarts.
void UserManager::AddToThemeList(std::string_view themeId) {
  if (!DoesUserHaveTheme(themeId)) ownedThemes.emplace_back(themeId);
}

// The one "ThemeInfo" row holds the owned ids joined by ","; an empty list writes nothing.
void UserManager::UpdateLocalThemeInfo() {
  if (ownedThemes.empty() || !autoDB) return;
  std::string joined;
  // The ids "a" and "b" become "a,b", so an id must not contain a comma itself.
  for (const std::string& themeId : ownedThemes) joined += (joined.empty() ? "" : ",") + themeId;
  platform::LocalDatabase& db = *autoDB;
  const bool stored = db.RunInTransaction([&] {
    // The first save inserts the row and later ones rewrite it, which keeps the table at one row.
    if (db.Count("from ThemeInfo limit 0,1") == 0) {
      const std::int64_t id = db.NextId();
      return id != 0 && platform::InsertRow(db, LocalUserThemeInfo{id, EncryptString(joined)});
    }
    for (LocalUserThemeInfo row : platform::SelectRows<LocalUserThemeInfo>(db, "from ThemeInfo")) {
      row.thms = EncryptString(joined);
      if (!platform::UpdateRow(db, row)) return false;
    }
    return true;
  });
  if (!stored) engine::Log::Error("UserManager: the owned themes could not be stored on the device");
}

// A prize theme the player does not own yet: ticked on the theme screen, owned and kept.
void UserManager::GrantPrizeTheme(const std::string& themeId) {
  if (DoesUserHaveTheme(themeId)) return;
  // Without a theme screen the theme is still owned and stored.
  if (ThemeHandler* themes = ThemeHandler::Instance()) themes->GivePrizeTheme(themeId);
  AddToThemeList(themeId);
  UpdateLocalThemeInfo();
}

std::vector<std::string> UserManager::ThemePresetIds() const {
  std::vector<std::string> ids;
  if (const ThemeHandler* themes = ThemeHandler::Instance(); themes && themes->themeContainer)
    for (const ThemeContainer::ThemePreset& preset : themes->themeContainer->themePresets) ids.push_back(preset.themeId);
  return ids;
}

}  // namespace lumevard
