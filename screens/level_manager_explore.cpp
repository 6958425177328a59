/*
 * Serves published puzzles one at a time, and lets the player like, favourite and play the one
 * shown. Opening the screen first fetches the favourites and rates, then asks for a puzzle; an
 * empty answer is retried on a timer until a limit is reached. The puzzle served stays in
 * currentExploreShapeGameData, which the buttons read and whose counts they change. Answers arrive
 * through callbacks, so each response first checks that Explore is still shown.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "board/custom_game_data.h"
#include "board/main_game_manager.h"
#include "board/swap_mini_popup_animator.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "presentation/google_mobile_advertising.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/count_format.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"

namespace lumevard {
namespace {

// Answers without a puzzle in a row before the screen stops asking and says nothing is new.
constexpr int kMostEmptyAnswers = 10;
// Nine waits fit before the tenth empty answer stops the asking, so 4.5 seconds pass in waits,
// plus the time the answers take.
constexpr float kAskAgainSeconds = 0.5f;
constexpr float kAddToFavoritesHintDelay = 3;

// A missing sprite leaves the old picture in place instead of blanking it.
void SetSprite(engine::SpriteRenderer* sr, const engine::SpritePtr& sprite) {
  if (sr && sprite) sr->sprite = sprite;
}

}  // namespace

// A missing handler or screen object counts as not shown, so late answers are dropped then too.
bool LevelManager::IsExploreShown() const {
  const engine::Object* screen = gsh ? gsh->ScreenObject(ScreenType::EXPLORE) : nullptr;
  return screen && screen->activeSelf();
}

void LevelManager::ExploreButtonClicked() {
  if (exploreLoading) exploreLoading->SetActive(true);
  if (exploreNothingNew) exploreNothingNew->SetActive(false);
  for (engine::Object* hidden : exploreHiddenBeforeLoadingObjs) hidden->SetActive(false);
  // The screen changes before the request goes out, because FavoritesAndRatesResponse ignores an
  // answer that finds Explore inactive.
  if (gsh) gsh->ChangeScreen(ScreenType::HOME, ScreenType::EXPLORE);
  exploreEmptyAnswers = 0;
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  profile->GetFavoriteAndRateList(
      [this](const std::vector<UserData::FavoriteShape>* favorites, const std::map<std::string, bool>*) {
        // Only whether the favourites arrived is passed on; the contents are read from the profile
        // when needed.
        FavoritesAndRatesResponse(favorites != nullptr);
      });
}

void LevelManager::FavoritesAndRatesResponse(bool known) {
  if (!IsExploreShown()) return;
  // A failed fetch still goes on to ask for a puzzle. The flag then keeps the heart empty and the
  // favourites cap unchecked, since the lists cannot be relied on.
  exploreListsKnown = known;
  UpdateExploreShape();
}

void LevelManager::UpdateExploreShape() {
  UserManager* profile = UserManager::Instance();
  if (!profile) return;
  profile->GetExploreShape([this](std::shared_ptr<CustomGameData> shape, bool nothingNew) {
    ExploreShapeResponse(std::move(shape), nothingNew);
  });
}

// Nothing to serve: ask again soon, unless the published puzzles hold nothing new or the
// answers keep coming back empty; then the notice says so and the screen stops asking.
void LevelManager::ExploreShapeResponse(std::shared_ptr<CustomGameData> shape, bool nothingNew) {
  if (!IsExploreShown()) return;
  // An answer makes any waiting retry pointless. Left running, it could replace a puzzle that has
  // just been shown, for instance after the player asked for a new one during the wait.
  CancelInvoke(&LevelManager::UpdateExploreShape);
  if (!shape || !shape->gameData) {
    // When nothing is new, the test short-circuits and the notice comes at once, without counting
    // the answer.
    if (nothingNew || ++exploreEmptyAnswers >= kMostEmptyAnswers) {
      if (exploreLoading) exploreLoading->SetActive(false);
      if (exploreNothingNew) exploreNothingNew->SetActive(true);
      return;
    }
    Invoke(&LevelManager::UpdateExploreShape, kAskAgainSeconds);
    return;
  }
  exploreEmptyAnswers = 0;
  // The pointer is shared, so later changes to the counts reach this same object. It must be set
  // before the icons are updated, as they read it.
  currentExploreShapeGameData = shape;
  ScaleExploreShapeParent(*shape->gameData);
  RegenerateShape(exploreShapeObjectContainer, ShapeOf::EXPLORE);
  if (exploreShapeContainer) exploreShapeContainer->object().SetActive(true);
  if (exploreLoading) exploreLoading->SetActive(false);
  if (exploreNothingNew) exploreNothingNew->SetActive(false);
  if (exploreCreatorTM) exploreCreatorTM->text = shape->creatorName;
  if (exploreBoardTypeSR) SetSprite(exploreBoardTypeSR, boardTypeSprites[shape->gameData->orientation == 1 ? 1 : 0]);
  // This may put newer counts into the same object, so the two texts below already print the
  // refreshed numbers.
  UpdateExploreLikeAndFavoriteIcons();
  if (exploreLikeTM) exploreLikeTM->text = FormatNumber(shape->likeCount);
  if (explorePlayTM) explorePlayTM->text = FormatNumber(shape->playCount);
  for (engine::Object* hidden : exploreHiddenBeforeLoadingObjs) hidden->SetActive(true);
}

// The level must have been checked by the caller. The scale goes on the container's first child,
// not on the container itself, and leaves depth at 1.
void LevelManager::ScaleExploreShapeParent(const GameData& level) {
  if (!exploreShapeContainer || exploreShapeContainer->childCount() == 0) return;
  const float s = ThumbnailScale(level);
  exploreShapeContainer->GetChild(0)->localScale = {s, s, 1};
}

void LevelManager::GetNewShapeButtonClicked() {
  if (exploreLoading) exploreLoading->SetActive(true);
  if (exploreNothingNew) exploreNothingNew->SetActive(false);
  for (engine::Object* hidden : exploreHiddenBeforeLoadingObjs) hidden->SetActive(false);
  DisableExploreFavoriteMiniPopup();
  Show(exploreShapeAddedMiniPopup, false);
  // Each request by the player starts a fresh run of ten empty answers.
  exploreEmptyAnswers = 0;
  if (UserManager* profile = UserManager::Instance()) {
    profile->AddNewShapePoint();
    GoogleMobileAdvertising* ads = GoogleMobileAdvertising::Instance();
    if (profile->WillAdsShow() && ads && ads->IsInerstitialLoaded()) {
      // Time stops only when an ad is both due and loaded. The next puzzle is requested below in
      // either case.
      engine::Time::timeScale = 0;
      ads->ShowInterstitial();
    }
  }
  UpdateExploreShape();
}

void LevelManager::ExploreShapeSelected() {
  UserManager* profile = UserManager::Instance();
  if (!mgm || !profile || !currentExploreShapeGameData) return;
  DisableExploreFavoriteMiniPopup();
  if (gsh) gsh->ChangeScreen(ScreenType::EXPLORE, ScreenType::GAME);
  mgm->SetIsCustomShapePlayScreen(false, nullptr);
  mgm->SetIsStartLayoutScreen(false, nullptr);
  mgm->SetIsWeeklyLevel(false);
  mgm->SetIsFavoriteLevel(false, nullptr);
  // The other kinds are switched off first, so Explore is the one kind left on when GenerateLevel
  // runs.
  mgm->SetIsExploreLevel(true);
  const ThemeHandler* themes = ThemeHandler::Instance();
  mgm->SetPromoTheme(themes ? themes->currentThemeIndex : -1, true);
  mgm->GenerateLevel(0, false, false);
  // A puzzle played again in a row counts once.
  const std::string id = profile->GetSelectedShapeLevelID();
  // Only the last counted id is remembered: playing A, A, B, A counts three plays.
  if (id == currentShapeID) return;
  currentShapeID = id;
  profile->IncreasePlayCount();
  // The local count is raised along with the profile's, so the label moves without a new fetch.
  ++currentExploreShapeGameData->playCount;
  if (explorePlayTM) explorePlayTM->text = FormatNumber(currentExploreShapeGameData->playCount);
}

void LevelManager::ExploreLikeButtonClicked() {
  UserManager* profile = UserManager::Instance();
  if (!profile || !currentExploreShapeGameData) return;
  // The heart on screen holds the state, so a tap reverses what the player sees. Without a
  // renderer each tap counts as a like.
  const bool liked = !(exploreLikeSR && exploreLikeSR->sprite == likeSprites[1]);
  SetSprite(exploreLikeSR, likeSprites[liked ? 1 : 0]);
  profile->ExploreRateChanged(true, "");
  profile->ExploreLikeClicked(liked);
  int& likes = currentExploreShapeGameData->likeCount;
  // A like turns 5 into 6 and taking it back gives 5 again; a count of 0 stays at 0.
  likes = liked ? likes + 1 : std::max(0, likes - 1);
  if (exploreLikeTM) exploreLikeTM->text = FormatNumber(likes);
}

void LevelManager::ExploreAddToFavoritesClicked() {
  UserManager* profile = UserManager::Instance();
  if (!profile || !currentExploreShapeGameData) return;
  // A hint still waiting must not appear after the player has already used the star.
  CancelInvoke(&LevelManager::ExploreAddToFavoritesMiniPopupDelay);
  // The star or a tap on the hint dismisses the hint for good.
  if (exploreAddToFavoritesMiniPopup && exploreAddToFavoritesMiniPopup->activeSelf()) {
    if (auto* hint = exploreAddToFavoritesMiniPopup->GetComponent<SwapMiniPopupAnimator>()) {
      hint->StopAnim();
    } else {
      exploreAddToFavoritesMiniPopup->SetActive(false);
    }
    profile->SetExploreAddToFavoritesMiniPopup(false);
  }
  const bool adding = !profile->IsShapeFavorite(currentExploreShapeGameData->levelId);
  // The cap applies to adding alone, so a full list can still be shortened. With 20 favourites and
  // a cap of 20, adding opens the popup and changes nothing.
  if (adding && exploreListsKnown &&
      static_cast<int>(profile->GetUserFavoriteShapeList().size()) >= profile->GetFavoritesCapSize()) {
    if (favoritesFullPopup) favoritesFullPopup->SetActive(true);
    return;
  }
  profile->AddShapeToFavorites(adding);
  // The star alone: the heart shows what the player chose, known lists or not.
  SetSprite(exploreFavoriteSR, favoriteSprites[adding ? 1 : 0]);
  if (adding) Show(exploreShapeAddedMiniPopup, true);
}

void LevelManager::ExploreAddToFavoritesMiniPopupDelay() {
  const UserManager* profile = UserManager::Instance();
  // Everything is tested when the delay ends, because the player may have left or added the puzzle
  // in the meantime.
  if (!profile || !profile->ShowExploreAddToFavoritesMiniPopup() || !IsExploreShown() || !currentExploreShapeGameData ||
      profile->IsShapeFavorite(currentExploreShapeGameData->levelId))
    return;
  Show(exploreAddToFavoritesMiniPopup, true);
}

void LevelManager::ScheduleExploreAddToFavoritesMiniPopup() {
  // Cancelling first restarts the three seconds, so two hints are not left waiting together.
  CancelInvoke(&LevelManager::ExploreAddToFavoritesMiniPopupDelay);
  Invoke(&LevelManager::ExploreAddToFavoritesMiniPopupDelay, kAddToFavoritesHintDelay);
}

// Hidden at once, without the fade, and offered again later.
void LevelManager::DisableExploreFavoriteMiniPopup() {
  CancelInvoke(&LevelManager::ExploreAddToFavoritesMiniPopupDelay);
  Show(exploreAddToFavoritesMiniPopup, false);
}

// A puzzle request under way is not cancelled; ExploreShapeResponse discards its answer once the
// screen is inactive.
void LevelManager::ExploreBackButtonClicked() {
  DisableExploreFavoriteMiniPopup();
  Show(exploreShapeAddedMiniPopup, false);
}

void LevelManager::UpdateExploreLikeAndFavoriteIcons() {
  const UserManager* profile = UserManager::Instance();
  if (!profile || !currentExploreShapeGameData) return;
  const std::string& id = currentExploreShapeGameData->levelId;
  // Having an entry for the id is what counts as liked; the entry's value is not read.
  const bool liked = exploreListsKnown && profile->userData.exploreLevelRatesDict.count(id) > 0;
  SetSprite(exploreLikeSR, likeSprites[liked ? 1 : 0]);
  SetSprite(exploreFavoriteSR, favoriteSprites[profile->IsShapeFavorite(id) ? 1 : 0]);
  // The Favourites screen may have fetched newer counts of the same puzzle.
  const auto detail = profile->userData.favoriteShapeDetailDict.find(id);
  if (!favoriteDetailsKnown || detail == profile->userData.favoriteShapeDetailDict.end()) return;
  // Storing the newer counts, not just printing them, makes the next like or play step on from
  // them.
  currentExploreShapeGameData->likeCount = detail->second.likeCount;
  currentExploreShapeGameData->playCount = detail->second.playCount;
  if (exploreLikeTM) exploreLikeTM->text = FormatNumber(currentExploreShapeGameData->likeCount);
  if (explorePlayTM) explorePlayTM->text = FormatNumber(currentExploreShapeGameData->playCount);
}

}  // namespace lumevard
