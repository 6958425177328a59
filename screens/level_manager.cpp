#include "screens/level_manager.h"

#include "engine/object.h"
#include "presentation/theme_handler.h"
#include "screens/game_screens_handler.h"

namespace lumevard {

void LevelManager::Awake() { gsh = GetComponent<GameScreensHandler>(); }

// Applies the theme kept on the device; the level lists arrive with the level browser.
void LevelManager::GenerateLevelsByTheme() {
  if (ThemeHandler* themes = ThemeHandler::Instance()) themes->SetThemeAndUpdate(ThemeHandler::StoredThemeId());
}

void LevelManager::LevelTypeSelected(int type) { orientation = type; }

// Until the tutorials arrive, a pack's first visit goes where a tutorial's end leads: its list.
void LevelManager::TutorialSelected(int type) {
  LevelTypeSelected(type);
  if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
}

void LevelManager::WeeklyChallengeButtonClicked(bool) {
  if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::WEEKLY_LEVEL);
}

void LevelManager::MyLevelsButtonClicked() {
  if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::MY_LEVELS);
}

void LevelManager::ExploreButtonClicked() {
  if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::EXPLORE);
}

}  // namespace lumevard
