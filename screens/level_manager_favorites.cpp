/*
 * Runs the favourites screen: a carousel of saved puzzles with their creator, counts and like
 * state, and the buttons to play, like or delete them. Opening it asks the profile for details,
 * and a successful answer builds the cards. One index addresses the profile's favourites list, the
 * levels handed to the card generator and the carousel position, so a deletion has to be followed
 * by a rebuild. Details are looked up by shape ID and count as present only after a successful
 * read.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "board/main_game_manager.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "presentation/custom_button_event.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/count_format.h"
#include "screens/custom_scroll.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/screen_changer.h"

namespace lumevard {
namespace {

constexpr float kBackToExploreDelay = 0.5f;

}  // namespace

bool LevelManager::IsFavoritesShown() const {
  const engine::Object* screen = gsh ? gsh->ScreenObject(ScreenType::FAVORITES) : nullptr;
  return screen && screen->activeInHierarchy();
}

// An index of -1, which callers pass when there is no carousel, gives null like any other index
// outside the list. The result points into the list, so callers copy the entry before they ask the
// profile to change it.
const UserData::FavoriteShape* LevelManager::FavoriteAt(int index) const {
  const UserManager* profile = UserManager::Instance();
  if (!profile) return nullptr;
  const std::vector<UserData::FavoriteShape>& list = profile->GetUserFavoriteShapeList();
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// Null means no successful read yet, an index outside the list, no detail under that shape ID, or
// a detail without puzzle data. A non-null result therefore has a gameData that can be
// dereferenced, and SetFavoriteLevelInfo relies on that.
UserData::FavoriteShapeDetail* LevelManager::FavoriteDetailAt(int index) const {
  UserManager* profile = UserManager::Instance();
  const UserData::FavoriteShape* favorite = FavoriteAt(index);
  // FavoriteAt gives null without a profile, so this test also guards the use of profile below.
  if (!favoriteDetailsKnown || !favorite) return nullptr;
  auto& details = profile->userData.favoriteShapeDetailDict;
  const auto found = details.find(favorite->shapeID);
  return found == details.end() || !found->second.gameData ? nullptr : &found->second;
}

void LevelManager::FavoritesMenuButtonClicked() {
  DisableExploreFavoriteMiniPopup();
  Show(exploreShapeAddedMiniPopup, false);
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  if (profile->GetUserFavoriteShapeList().empty()) {
    Show(favoritesEmptyPopup, true);
    return;
  }
  Show(favoriteLoading, true);
  for (engine::Object* hidden : favoritesHiddenBeforeLoadingObjs) Show(hidden, false);
  // Cleared before the request: if the answer came inside the call, clearing afterwards would wipe
  // it out.
  favoriteDetailsKnown = false;
  profile->GetFavoriteDetails(
      [this](const std::map<std::string, UserData::FavoriteShapeDetail>* details, const std::vector<UserData::FavoriteShape>*) {
        // Only success or failure is taken from the answer; the details are read from the profile
        // later, through FavoriteDetailAt.
        FavoriteDetailsResponse(details != nullptr);
      });
  if (gsh) gsh->ChangeScreen(ScreenType::EXPLORE, ScreenType::FAVORITES);
}

// A failed read keeps the loading indicator. Favourites whose puzzles were all deleted by their
// creators leave none: the player goes back to Explore and its popup says there are none.
void LevelManager::FavoriteDetailsResponse(bool known) {
  if (!known) return;
  favoriteDetailsKnown = true;
  const UserManager* profile = UserManager::Instance();
  if (profile && profile->GetUserFavoriteShapeList().empty()) {
    ClearCarousel(favoriteShapeContainers);
    UpdateExploreLikeAndFavoriteIcons();
    // The Explore icons are refreshed even if the player has left; the popup and the way back are
    // only for a player still on this screen.
    if (!IsFavoritesShown()) return;
    Show(favoritesEmptyPopup, true);
    Invoke(&LevelManager::FavoritesBackDelayed, kBackToExploreDelay);
    return;
  }
  RebuildFavorites(0);
}

void LevelManager::RebuildFavorites(int startIndex) {
  ClearCarousel(favoriteShapeContainers);
  // The remembered index belongs to the cards just cleared, so it must not be carried over to the
  // new ones.
  preActualForFavoriteIndex = -1;
  GenerateFavoriteShapeParents();
  OrderFavoriteShapes();
  ShowCarousel(favoritesScroll, startIndex, favoriteLoading, favoritesHiddenBeforeLoadingObjs);
  SetFavoriteLevelInfo(startIndex);
}

void LevelManager::GenerateFavoriteShapeParents() {
  std::vector<const GameData*> levels;
  if (const UserManager* profile = UserManager::Instance())
    for (int k = 0; k < static_cast<int>(profile->GetUserFavoriteShapeList().size()); ++k) {
      const UserData::FavoriteShapeDetail* detail = FavoriteDetailAt(k);
      // A favourite without details still takes a slot, as null, so the cards after it keep their
      // index. If the second of three has none, the levels are first, null, third.
      levels.push_back(detail ? detail->gameData.get() : nullptr);
    }
  GenerateCards(favoritesContent, levels, favoriteShapeContainers);
}

void LevelManager::OrderFavoriteShapes() { OrderCards(favoritesContent); }

void LevelManager::SetActiveGroupForFavoriteLevels(int from, int to) {
  SetActiveCards(from, to, favoritesContent ? favoritesContent->childCount() : 0, preActualForFavoriteIndex,
                 favoriteShapeContainers, ShapeOf::FAVORITES);
}

// Without details for this card the method returns early and the earlier texts and sprites stay.
void LevelManager::SetFavoriteLevelInfo(int index) {
  const UserData::FavoriteShapeDetail* detail = FavoriteDetailAt(index);
  const UserManager* profile = UserManager::Instance();
  if (!detail || !profile) return;
  if (favoriteCreatorTM) favoriteCreatorTM->text = detail->creatorName;
  if (favoritesLevelText) favoritesLevelText->text = std::to_string(index + 1);
  // Any orientation other than 1 picks sprite 0, so the index is 0 or 1 whatever the data holds.
  const int board = detail->gameData->orientation == 1 ? 1 : 0;
  if (favoriteBoardTypeSR && boardTypeSprites[board]) favoriteBoardTypeSR->sprite = boardTypeSprites[board];
  if (favoriteLikeTM) favoriteLikeTM->text = FormatNumber(detail->likeCount);
  if (favoritePlayTM) favoritePlayTM->text = FormatNumber(detail->playCount);
  // FavoriteAt needs no null test here, because a detail was found through the same index. Until
  // the Explore lists are known, the puzzle shows as not liked.
  const bool liked = exploreListsKnown && profile->userData.exploreLevelRatesDict.count(FavoriteAt(index)->shapeID) > 0;
  if (favoriteLikeSR && likeSprites[liked ? 1 : 0]) favoriteLikeSR->sprite = likeSprites[liked ? 1 : 0];
}

void LevelManager::FavoriteShapeSelected(int index) {
  const UserData::FavoriteShapeDetail* detail = FavoriteDetailAt(index);
  if (!mgm || !detail) return;
  // The other kinds of level are switched off one by one, so that a kind left on by an earlier
  // game does not stay on beside this one. All of it comes before GenerateLevel, which is not
  // given the puzzle as an argument.
  mgm->SetIsWeeklyLevel(false);
  mgm->SetIsStartLayoutScreen(false, nullptr);
  mgm->SetIsExploreLevel(false);
  mgm->SetIsCustomShapePlayScreen(false, nullptr);
  mgm->SetIsFavoriteLevel(true, detail->gameData);
  const ThemeHandler* themes = ThemeHandler::Instance();
  mgm->SetPromoTheme(themes ? themes->currentThemeIndex : -1, true);
  mgm->GenerateLevel(0, false, false);
  if (gsh) gsh->ChangeScreen(ScreenType::FAVORITES, ScreenType::GAME);
}

void LevelManager::FavoriteShapeDeleteButtonClicked() { Show(favoriteDeletePopup, true); }

void LevelManager::FavoritesDeleteShapeApproved() {
  UserManager* profile = UserManager::Instance();
  const int i = favoritesScroll ? favoritesScroll->GetCurrentIndex() : -1;
  const UserData::FavoriteShape* favorite = FavoriteAt(i);
  // The index has to be valid in both the favourites list and the card containers; otherwise
  // nothing is deleted and the loading sign does not come up.
  if (!profile || !favorite || !HoldsIndex(favoriteShapeContainers, i)) return;
  Show(profile->socialLoadingObj, true);
  // Answered at once, inside the call.
  const UserData::FavoriteShape chosen = *favorite;
  profile->DeleteFavoriteShape(chosen, [this](const auto*, const auto*) { DeleteFavoriteShapeResponse(); });
}

void LevelManager::DeleteFavoriteShapeResponse() {
  if (favoriteDeletePopupClose) {
    favoriteDeletePopupClose->CallOnPointerClick();
  } else {
    Show(favoriteDeletePopup, false);
  }
  UserManager* profile = UserManager::Instance();
  if (profile) Show(profile->socialLoadingObj, false);
  const int i = favoritesScroll ? favoritesScroll->currentIndex : 0;
  // The Explore card may show the deleted favourite.
  UpdateExploreLikeAndFavoriteIcons();
  if (profile && !profile->GetUserFavoriteShapeList().empty()) {
    // Lands on the card before the deleted one: deleting index 3 gives 2. Deleting index 0 stays
    // at 0, where the next favourite now stands.
    RebuildFavorites(std::max(i - 1, 0));
    return;
  }
  ClearCarousel(favoriteShapeContainers);
  Invoke(&LevelManager::FavoritesBackDelayed, kBackToExploreDelay);
}

// The screen is tested again because the player may leave during the delay, and the back button
// should not be clicked from elsewhere.
void LevelManager::FavoritesBackDelayed() {
  if (favoriteBackButtonScreenChanger && IsFavoritesShown()) favoriteBackButtonScreenChanger->OnPointerClick();
}

void LevelManager::FavoriteLikeButtonClicked() {
  UserManager* profile = UserManager::Instance();
  const int i = favoritesScroll ? favoritesScroll->GetCurrentIndex() : -1;
  const UserData::FavoriteShape* favorite = FavoriteAt(i);
  if (!profile || !favorite) return;
  const UserData::FavoriteShape shape = *favorite;
  // The sprite on display decides the direction: if it is the liked one, this tap takes the like
  // away, otherwise it adds one.
  const bool liked = !(favoriteLikeSR && favoriteLikeSR->sprite == likeSprites[1]);
  if (favoriteLikeSR && likeSprites[liked ? 1 : 0]) favoriteLikeSR->sprite = likeSprites[liked ? 1 : 0];
  profile->ExploreRateChanged(false, shape.shapeID);
  profile->FavoritesLikeClicked(liked, shape);
  if (UserData::FavoriteShapeDetail* detail = FavoriteDetailAt(i)) {
    // Taking a like away stops at 0, so 5 becomes 4 but a count of 0 does not become -1.
    detail->likeCount = liked ? detail->likeCount + 1 : std::max(0, detail->likeCount - 1);
    if (favoriteLikeTM) favoriteLikeTM->text = FormatNumber(detail->likeCount);
    // The same puzzle on the Explore card shows the like there too.
    if (currentExploreShapeGameData && currentExploreShapeGameData->levelId == shape.shapeID) {
      currentExploreShapeGameData->likeCount = detail->likeCount;
      if (exploreLikeTM) exploreLikeTM->text = FormatNumber(detail->likeCount);
    }
  }
  UpdateExploreLikeAndFavoriteIcons();
}

}  // namespace lumevard
