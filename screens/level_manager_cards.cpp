/*
 * Fills the card for a carousel position and starts the built-in level or tutorial the player
 * picks. LevelTypeSelected stores the pack in orientation, which later decides the carousel to
 * read and the unlocks to check. Positions count within a pack, and GlobalIndex turns one into an
 * index of gameData. My Levels and Favourites, when shown, take over both the card and the
 * selection. Sign-in ends in SignInCompleted, where two login flags choose what continues.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "board/game_data_manager.h"
#include "board/level_clock.h"
#include "board/main_game_manager.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_button_event.h"
#include "presentation/settings_manager.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

// Every kind of level off: the built-in level (or tutorial) given to GenerateLevel is built.
void ClearKindFlags(MainGameManager& board) {
  board.SetIsWeeklyLevel(false);
  board.SetIsCustomShapePlayScreen(false, nullptr);
  board.SetIsStartLayoutScreen(false, nullptr);
  board.SetIsExploreLevel(false);
  board.SetIsFavoriteLevel(false, nullptr);
}

// The carousel's index, within its cards.
int ClampedIndex(int index, const CustomScroll* scroll) {
  const int cards = scroll ? scroll->CardCount() : 0;
  // The empty case must return before std::clamp, whose upper bound of -1 would lie below its
  // lower one. With 5 cards, index 7 becomes 4 and -1 becomes 0.
  return cards == 0 ? 0 : std::clamp(index, 0, cards - 1);
}

}  // namespace

// Type 0 shows the linear carousel and 1 the diagonal one; another value hides both. The
// orientation is stored even when there is no profile to scroll by.
void LevelManager::LevelTypeSelected(int _type) {
  if (linearScroll) linearScroll->object().SetActive(_type == 0);
  if (diagonalScroll) diagonalScroll->object().SetActive(_type == 1);
  orientation = _type;
  // Each carousel opens on the highest unlocked level of its own pack.
  const UserManager* profile = UserManager::Instance();
  if (!profile) return;
  if (linearScroll) linearScroll->SetScrollPos(profile->GetLinearUnlockedIndex());
  if (diagonalScroll) diagonalScroll->SetScrollPos(profile->GetDiagonalUnlockedIndex());
}

void LevelManager::TutorialSelected(int _type) {
  // Without a tutorial board for the pack, its first visit goes where a tutorial's end leads.
  if (!mgm || _type < 0 || _type > 1 || !mgm->tutorialGameData[static_cast<std::size_t>(_type)]) {
    LevelTypeSelected(_type);
    if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
    return;
  }
  if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::GAME);
  ClearKindFlags(*mgm);
  const ThemeHandler* themes = ThemeHandler::Instance();
  mgm->SetPromoTheme(themes ? themes->currentThemeIndex : -1, true);
  // The index here is the pack's number, with the last flag on; LevelSelected passes a position in
  // gameData with that flag off.
  mgm->GenerateLevel(_type, false, true);
}

void LevelManager::SetLevelInfo(int scrollIndex) {
  if (IsMyLevelsShown()) {
    SetCustomLevelInfo(ClampedIndex(scrollIndex, myLevelsScroll));
    return;
  }
  if (IsFavoritesShown()) {
    SetFavoriteLevelInfo(ClampedIndex(scrollIndex, favoritesScroll));
    return;
  }
  const GameDataManager* levels = GameDataManager::Instance();
  const int i = GlobalIndex(scrollIndex);
  // The range tests must come before the lookup, and the entry found may still be null. A refused
  // index leaves the card as it was, whereas the two lists above clamp theirs.
  if (!levels || scrollIndex < 0 || i < 0 || i >= static_cast<int>(levels->gameData.size()) || !levels->gameData[static_cast<std::size_t>(i)])
    return;
  const GameData& d = *levels->gameData[static_cast<std::size_t>(i)];
  if (levelTextMesh) levelTextMesh->text = std::to_string(scrollIndex + 1);
  const UserManager* profile = UserManager::Instance();
  const UserData::LevelInfo* record = profile ? profile->GetLevelInfo(d.id) : nullptr;
  if (timeTextMesh) timeTextMesh->text = FormatClockText(record ? record->timeInMilliseconds : 0);
  if (moveTextMesh) moveTextMesh->text = std::to_string(record ? record->moveCount : 0);
  // Unlocks go by position within the pack, not by global index. Without a profile the card shows
  // as locked.
  if (lockTrans) lockTrans->object().SetActive(!profile || !profile->IsLevelUnlocked(scrollIndex, orientation));
  const bool liked = profile && profile->IsLevelLiked(d.id);
  if (likeSR && likeSprites[liked ? 1 : 0]) likeSR->sprite = likeSprites[liked ? 1 : 0];
}

void LevelManager::LevelLikeButtonClicked() {
  const GameDataManager* levels = GameDataManager::Instance();
  CustomScroll* scroll = orientation == 0 ? linearScroll : diagonalScroll;
  UserManager* profile = UserManager::Instance();
  if (!levels || !scroll || !profile) return;
  const int i = GlobalIndex(scroll->GetCurrentIndex());
  if (i < 0 || i >= static_cast<int>(levels->gameData.size()) || !levels->gameData[static_cast<std::size_t>(i)]) return;
  // The icon shown is the toggle's state: the liked sprite flips back, anything else becomes
  // liked. SetLevelInfo later draws it from the profile again.
  if (likeSR) likeSR->sprite = likeSR->sprite == likeSprites[1] ? likeSprites[0] : likeSprites[1];
  profile->RateChanged(levels->gameData[static_cast<std::size_t>(i)]->id);
}

void LevelManager::LevelSelected(int _levelIndex) {
  if (IsMyLevelsShown()) {
    CustomShapeSelected(_levelIndex);
    return;
  }
  if (IsFavoritesShown()) {
    FavoriteShapeSelected(_levelIndex);
    return;
  }
  const UserManager* profile = UserManager::Instance();
  // A locked level stops here, before the screen changes or the board's flags are touched.
  if (!profile || !profile->IsLevelUnlocked(_levelIndex, orientation) || !mgm) return;
  if (gsh) gsh->ChangeScreen(ScreenType::LEVEL, ScreenType::GAME);
  const int g = GlobalIndex(_levelIndex);
  mgm->restartClickCount = 0;
  ClearKindFlags(*mgm);
  mgm->SetPromoTheme(-1, false);
  mgm->GenerateLevel(g, false, false);
}

void LevelManager::PlayModeSelected() {
  if (timeAndMovePanels) timeAndMovePanels->SetActive(settingsMan && settingsMan->playmode == 1);
  const UserManager* profile = UserManager::Instance();
  // Guests get the sign-in popup whichever play mode was chosen.
  if (profile && profile->IsUserGuest() && levelSignInPopup) levelSignInPopup->SetActive(true);
}

void LevelManager::ChallengeModeAccepted() {
  // This is the value PlayModeSelected tests for, so the panels shown below agree with the stored
  // mode.
  if (settingsMan) settingsMan->ChangePlaymode(1);
  if (timeAndMovePanels) timeAndMovePanels->SetActive(true);
}

void LevelManager::LevelPopupSignIn(int userType) {
  if (userType == 0) {
    signInPanelEvent.Raise();
    return;
  }
  // Both flags are cleared so that SignInCompleted takes the level popup's path rather than the
  // weekly or My Levels one.
  loginFromWeekly = false;
  loginFromMyLevels = false;
  if (UserManager* profile = UserManager::Instance()) profile->SignInFromLevelPopup(this, userType);
}

void LevelManager::SignInCompleted(bool isSuccess) {
  // Both flags are read and reset before the success test, so a failed sign-in cannot send the
  // next one down the wrong path. If both were set, My Levels wins.
  const bool fromWeekly = std::exchange(loginFromWeekly, false);
  const bool fromMyLevels = std::exchange(loginFromMyLevels, false);
  if (!isSuccess) return;
  if (fromMyLevels) {
    MyLevelsSignedIn();
    return;
  }
  if (fromWeekly) {
    WeeklySignedIn();
    return;
  }
  if (levelSignInPopup && levelSignInPopup->activeSelf()) signInPanelEvent.Raise();
  if (leaderboardGuestSoftPopupClose) leaderboardGuestSoftPopupClose->CallOnPointerClick();
  if (leaderboardGuestChallengePopupClose) leaderboardGuestChallengePopupClose->CallOnPointerClick();
  CustomScroll* shown = orientation == 0 ? linearScroll : orientation == 1 ? diagonalScroll : nullptr;
  // The record, lock and like on the card come from the profile, so they are read again once the
  // player has signed in.
  if (shown) SetLevelInfo(shown->GetCurrentIndex());
}

}  // namespace lumevard
