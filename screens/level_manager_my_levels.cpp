/*
 * Runs the screen with the player's own puzzles: a carousel whose card 0 starts a new puzzle and
 * whose other cards can be played or deleted. The list comes from the profile, and
 * userCustomDataRef points at it instead of holding a copy, so erasing an entry here changes that
 * list itself. Each refresh runs ClearMyLevels and then RebuildMyLevels. Guests get a popup, and
 * signing in from it leads back to this screen.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/custom_game_data.h"
#include "board/main_game_manager.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_button_event.h"
#include "presentation/game_analytics.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/count_format.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/my_level_plus_button_handler.h"

namespace lumevard {
namespace {

constexpr float kSignedInOpenDelay = 0.5f;

}  // namespace

bool LevelManager::IsMyLevelsShown() const {
  const engine::Object* screen = gsh ? gsh->ScreenObject(ScreenType::MY_LEVELS) : nullptr;
  return screen && screen->activeInHierarchy();
}

void LevelManager::MyLevelsButtonClicked() {
  LogEvent("Button", "Click", "My Levels Button");
  UserManager* profile = UserManager::Instance();
  // A missing profile is handled like a guest: no request is made and the screen does not change.
  if (!profile || profile->IsUserGuest()) {
    Show(myLevelsGuestPopup, true);
    return;
  }
  Show(myLevelsLoading, true);
  for (engine::Object* hidden : myLevelsHiddenBeforeLoadingObjs) Show(hidden, false);
  profile->GetUserShapes([this](std::vector<std::shared_ptr<CustomGameData>>* list) { UserShapesResponse(list); });
  if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::MY_LEVELS);
}

// A failed fetch leaves the loading indicator up until the player leaves.
void LevelManager::UserShapesResponse(std::vector<std::shared_ptr<CustomGameData>>* list) {
  // The old cards go even when the fetch failed. The pointer is null in that case, and the methods
  // that read the list test for it.
  ClearMyLevels();
  userCustomDataRef = list;
  if (!list) return;
  RebuildMyLevels(0);
}

// The list may hold the create card alone (a first publication that failed): the carousel still
// offers it.
void LevelManager::UpdateMyLevelsScrollContent() {
  const int played = myLevelsScroll ? myLevelsScroll->currentIndex : 0;
  ClearMyLevels();
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  // Without a list, one is made that holds just the entry for card 0, so the pointer taken next
  // has a list to point at.
  if (!profile->GetCustomShapes()) profile->SetCustomGameDataList({UserManager::CreatePlaceholder()});
  userCustomDataRef = profile->GetCustomShapes();
  // Back from one of the own puzzles it stands on that one, else on the newest (just published).
  const int start = mgm && mgm->isCustomShapePlay ? played : 1;
  // The start is kept inside the list: with the create card alone the size is 1, so a start of 1
  // becomes 0. With four entries a played index of 3 stays 3.
  RebuildMyLevels(std::clamp(start, 0, static_cast<int>(userCustomDataRef->size()) - 1));
}

// Unlike RebuildFavorites this does not clear the old cards; its callers run ClearMyLevels first.
void LevelManager::RebuildMyLevels(int startIndex) {
  if (!userCustomDataRef || userCustomDataRef->empty()) return;
  preActualForCustomIndex = -1;
  GenerateCustomShapeParents();
  OrderCustomShapes();
  // The create card's face rides on card 0.
  if (myLevelPlusButtonHandler && myLevelsContent && myLevelsContent->childCount() > 0) {
    engine::Transform& face = myLevelPlusButtonHandler->transform();
    face.SetParent(myLevelsContent->GetChild(0), false);
    // A zero local position puts the face on the card's own origin, wherever it stood under its
    // former parent.
    face.localPosition = {0, 0, 0};
  }
  ShowCarousel(myLevelsScroll, startIndex, myLevelsLoading, myLevelsHiddenBeforeLoadingObjs);
  SetCustomLevelInfo(startIndex);
}

void LevelManager::ClearMyLevels() {
  // The create card's face waits beside the row while the cards go.
  if (myLevelPlusButtonHandler && myLevelsScroll)
    myLevelPlusButtonHandler->transform().SetParent(&myLevelsScroll->transform(), false);
  // After a rebuild the face is a child of card 0, so it has to be moved out before this line.
  ClearCarousel(customShapeContainers);
}

void LevelManager::GenerateCustomShapeParents() {
  std::vector<const GameData*> levels;
  if (userCustomDataRef)
    for (std::size_t k = 0; k < userCustomDataRef->size(); ++k) {
      const auto& entry = (*userCustomDataRef)[k];
      // Card 0 has no puzzle and goes in as null, as does an entry without data, so card index and
      // list index stay equal.
      levels.push_back(k == 0 || !entry ? nullptr : entry->gameData.get());
    }
  GenerateCards(myLevelsContent, levels, customShapeContainers);
}

void LevelManager::OrderCustomShapes() { OrderCards(myLevelsContent); }

void LevelManager::SetActiveGroupForCustomLevels(int from, int to) {
  SetActiveCards(from, to, myLevelsContent ? myLevelsContent->childCount() : 0, preActualForCustomIndex,
                 customShapeContainers, ShapeOf::MY_LEVELS);
}

void LevelManager::SetCustomLevelInfo(int index) {
  if (index <= 0 || !userCustomDataRef || index >= static_cast<int>(userCustomDataRef->size())) return;
  const std::shared_ptr<CustomGameData>& entry = (*userCustomDataRef)[static_cast<std::size_t>(index)];
  if (!entry || !entry->gameData) return;
  // The index is shown without adding one: card 0 is the create card, so the first puzzle stands
  // at index 1 and reads 1.
  if (myLevelsLevelText) myLevelsLevelText->text = std::to_string(index);
  const int board = entry->gameData->orientation == 1 ? 1 : 0;
  if (myLevelsBoardTypeSR && boardTypeSprites[board]) myLevelsBoardTypeSR->sprite = boardTypeSprites[board];
  if (myLevelsLikedText) myLevelsLikedText->text = FormatNumber(entry->likeCount);
  if (myLevelsPlayedText) myLevelsPlayedText->text = FormatNumber(entry->playCount);
}

void LevelManager::CustomShapeSelected(int index) {
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  // The create card needs neither the game manager nor the list, so it is handled before the tests
  // for them. Storage space matters only here, as playing an existing puzzle adds nothing.
  if (index == 0) {
    if (!profile->MyLevelsHasEnoughSpace()) {
      Show(myLevelsStorageFullPopup, true);
      return;
    }
    OpenLevelEditor();
    return;
  }
  if (!mgm || !userCustomDataRef || index < 0 || index >= static_cast<int>(userCustomDataRef->size())) return;
  const std::shared_ptr<CustomGameData>& entry = (*userCustomDataRef)[static_cast<std::size_t>(index)];
  if (!entry || !entry->gameData) return;
  // The other kinds of level are turned off before the own puzzle is set, and GenerateLevel comes
  // last because it is not given the puzzle itself.
  mgm->SetIsWeeklyLevel(false);
  mgm->SetIsStartLayoutScreen(false, nullptr);
  mgm->SetIsExploreLevel(false);
  mgm->SetIsFavoriteLevel(false, nullptr);
  mgm->SetIsCustomShapePlayScreen(true, entry->gameData);
  const ThemeHandler* themes = ThemeHandler::Instance();
  mgm->SetPromoTheme(themes ? themes->currentThemeIndex : -1, true);
  mgm->GenerateLevel(0, false, false);
  if (gsh) gsh->ChangeScreen(ScreenType::MY_LEVELS, ScreenType::GAME);
}

void LevelManager::ShapeDeleteButtonClicked() {
  // The create card at index 0 cannot be deleted, so the popup does not open for it.
  if (myLevelsScroll && myLevelsScroll->GetCurrentIndex() > 0) Show(myLevelsDeletePopup, true);
}

void LevelManager::MyLevelsDeleteShapeApproved() {
  UserManager* profile = UserManager::Instance();
  const int i = myLevelsScroll ? myLevelsScroll->GetCurrentIndex() : -1;
  // Refusing 0 and below covers both the create card and the -1 of a missing carousel.
  if (!profile || profile->IsUserGuest() || !userCustomDataRef || i <= 0 ||
      i >= static_cast<int>(userCustomDataRef->size()) || !HoldsIndex(customShapeContainers, i))
    return;
  // The answer removes this entry, wherever the carousel stands by then.
  std::shared_ptr<CustomGameData> chosen = (*userCustomDataRef)[static_cast<std::size_t>(i)];
  Show(profile->socialLoadingObj, true);
  // The captured shared pointer keeps the entry alive until the answer and tells the response
  // which one to remove.
  profile->DeleteCustomShape(chosen, [this, chosen](bool isSuccess) { DeleteCustomShapeResponse(isSuccess, chosen); });
}

// A failed deletion leaves the popup open for another try and the card where it is.
void LevelManager::DeleteCustomShapeResponse(bool isSuccess, const std::shared_ptr<CustomGameData>& deleted) {
  UserManager* profile = UserManager::Instance();
  if (profile) Show(profile->socialLoadingObj, false);
  if (!isSuccess) return;
  if (myLevelsDeletePopupClose) {
    myLevelsDeletePopupClose->CallOnPointerClick();
  } else {
    Show(myLevelsDeletePopup, false);
  }
  if (!userCustomDataRef || userCustomDataRef->empty()) return;
  // Compares pointers, not contents, and starts after the create card; the test for an empty list
  // above is what makes the step to begin() + 1 valid.
  const auto found = std::find(userCustomDataRef->begin() + 1, userCustomDataRef->end(), deleted);
  if (found == userCustomDataRef->end()) return;
  // Worked out before the erase, which invalidates the iterator.
  const int i = static_cast<int>(found - userCustomDataRef->begin());
  userCustomDataRef->erase(found);
  ClearMyLevels();
  // Lands on the card before the deleted one: deleting 3 gives 2, and deleting 1 gives 0, the
  // create card. The search starts at 1, so this cannot go below 0.
  RebuildMyLevels(i - 1);
}

void LevelManager::MyLevelsGuestClicked(int userType) {
  // Both flags are set before the sign-in starts, so that one left over from a weekly login does
  // not stay on beside this one.
  loginFromWeekly = false;
  loginFromMyLevels = true;
  if (UserManager* profile = UserManager::Instance()) profile->SignInFromMyLevelsPopup(this, userType);
}

// Signed in from My Levels' guest popup: the popup closes and My Levels opens for the player.
void LevelManager::MyLevelsSignedIn() {
  if (myLevelGuestPopupClose) {
    myLevelGuestPopupClose->CallOnPointerClick();
  } else {
    Show(myLevelsGuestPopup, false);
  }
  // A repeated call restarts the wait, so the screen is opened once and not twice.
  CancelInvoke(&LevelManager::MyLevelsButtonDelayed);
  Invoke(&LevelManager::MyLevelsButtonDelayed, kSignedInOpenDelay);
}

}  // namespace lumevard
