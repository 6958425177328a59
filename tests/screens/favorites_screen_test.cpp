#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/custom_game_data.h"
#include "presentation/custom_input_manager.h"
#include "board/main_game_manager.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "profile/user_manager.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"
#include "cloud_scene.h"

namespace lumevard {
namespace {

using screens_testing::StepUntil;

using screens_testing::kDiagonalPuzzle;
using screens_testing::kLinearPuzzle;

// Ada, signed in on a cloud of the test's, has published two puzzles and stars them on Explore.
class FavoritesScreenTest : public screens_testing::CloudScene {
 protected:
  void SetUp() override {
    CloudScene::SetUp();
    StartGame(width, 800);
    SignIn(creatorName);
    for (const char* text : {kLinearPuzzle, kDiagonalPuzzle}) published.push_back(Publish(text));
  }
  std::string creatorName = "Ada";
  int width = 450;
  UserManager& profile() { return *UserManager::Instance(); }
  void Tap(ScreenType screen, const std::string& name, int frames = 60) {
    screens_testing::TapNamed(run->driver, sh->ScreenObject(screen), name, frames);
  }
  bool Shown(ScreenType screen) { return sh->ScreenObject(screen)->activeSelf(); }
  void WaitForExploreCard() {
    ASSERT_TRUE(StepUntil(run->driver, [&] {
      return !levels->exploreLoading->activeSelf() && CustomInputManager::Instance()->allowInput;
    }));
  }
  // Explore, with both puzzles starred one after the other.
  void StarBoth() {
    Tap(ScreenType::HOME, "Explore Button", 1);
    WaitForExploreCard();
    Tap(ScreenType::EXPLORE, "Favorite", 10);
    Tap(ScreenType::EXPLORE, "Next Button", 1);
    WaitForExploreCard();
    Tap(ScreenType::EXPLORE, "Favorite", 10);
    ASSERT_EQ(profile().GetUserFavoriteShapeList().size(), 2u);
  }
  void OpenFavorites() {
    Tap(ScreenType::EXPLORE, "Favorites Button", 1);
    ASSERT_TRUE(StepUntil(run->driver, [&] {
      return !levels->favoriteLoading->activeSelf() && Shown(ScreenType::FAVORITES) &&
             CustomInputManager::Instance()->allowInput;
    }));
  }
  std::int64_t Stored(const std::string& path) {
    const cloud::Answer answer = service.database()->Get(path, std::nullopt, cloud::Caller{"", true});
    return answer.body == "null" ? -1 : std::stoll(answer.body);
  }
  std::string CentredId() {
    return profile().GetUserFavoriteShapeList()[static_cast<std::size_t>(levels->favoritesScroll->GetCurrentIndex())].shapeID;
  }
  std::vector<std::shared_ptr<CustomGameData>> published;
};

TEST_F(FavoritesScreenTest, FavouritesShowTheirPuzzleAndAreLikedPlayedAndDeleted) {
  StarBoth();
  OpenFavorites();
  ASSERT_EQ(levels->favoritesContent->childCount(), 2);
  EXPECT_EQ(levels->favoritesScroll->GetCurrentIndex(), 0);
  EXPECT_EQ(levels->favoriteCreatorTM->text, "Ada");
  EXPECT_EQ(levels->favoritesLevelText->text, "1");
  EXPECT_EQ(levels->favoriteLikeTM->text, "0");
  const std::string first = CentredId();
  const bool diagonal = first == published[1]->levelId;
  EXPECT_EQ(levels->favoriteBoardTypeSR->sprite, levels->boardTypeSprites[diagonal ? 1 : 0]);

  // A like counts once in the cloud, and a second tap takes it back, never below 0.
  const std::string likes = "UserLevels/Users/" + profile().user->userId + "/Sp/" + first + "/s/lc";
  Tap(ScreenType::FAVORITES, "Like", 2);
  EXPECT_EQ(levels->favoriteLikeTM->text, "1");
  EXPECT_EQ(levels->favoriteLikeSR->sprite, levels->likeSprites[1]);
  EXPECT_TRUE(StepUntil(run->driver, [&] { return Stored(likes) == 1; }));
  Tap(ScreenType::FAVORITES, "Like", 2);
  EXPECT_EQ(levels->favoriteLikeTM->text, "0");
  EXPECT_TRUE(StepUntil(run->driver, [&] { return Stored(likes) == 0; }));

  // A tap plays it; the game screen's back button leads back here.
  run->driver.Tap({0, levels->favoritesScroll->transform().position().y});
  run->driver.Step(90);
  ASSERT_TRUE(Shown(ScreenType::GAME));
  EXPECT_TRUE(levels->mgm->isFavoriteLevel);
  EXPECT_EQ(levels->mgm->currentGameData->id, first);
  run->driver.Tap(levels->mgm->favoriteBackButton->transform().position().xy());
  run->driver.Step(90);
  ASSERT_TRUE(Shown(ScreenType::FAVORITES));

  // Deleting favourite 0 of two leaves the other on card 0.
  Tap(ScreenType::FAVORITES, "Delete Button", 2);
  Tap(ScreenType::FAVORITES, "Yes Button", 30);
  ASSERT_EQ(levels->favoritesContent->childCount(), 1);
  EXPECT_NE(CentredId(), first);
  EXPECT_FALSE(levels->favoriteDeletePopup->activeSelf());
  EXPECT_FALSE(profile().socialLoadingObj->activeSelf());

  // The last one gone, the player is back on Explore, whose card no longer shows a favourite.
  Tap(ScreenType::FAVORITES, "Delete Button", 2);
  Tap(ScreenType::FAVORITES, "Yes Button", 90);
  EXPECT_TRUE(Shown(ScreenType::EXPLORE));
  EXPECT_FALSE(Shown(ScreenType::FAVORITES));
  EXPECT_TRUE(profile().GetUserFavoriteShapeList().empty());
  EXPECT_EQ(levels->exploreFavoriteSR->sprite, levels->favoriteSprites[0]);
}

// A new player's like on Explore shows on the favourite, whose heart then takes it back: the
// count goes back to 0 rather than up to 2.
TEST_F(FavoritesScreenTest, ALikeFromExploreShowsOnTheFavouriteAndIsTakenBackThere) {
  Tap(ScreenType::HOME, "Explore Button", 1);
  WaitForExploreCard();
  Tap(ScreenType::EXPLORE, "Like", 10);
  Tap(ScreenType::EXPLORE, "Favorite", 10);
  const std::string likes = "UserLevels/Users/" + profile().user->userId + "/Sp/" + levels->currentExploreShapeGameData->levelId + "/s/lc";
  ASSERT_TRUE(StepUntil(run->driver, [&] { return Stored(likes) == 1; }));
  OpenFavorites();
  EXPECT_EQ(levels->favoriteLikeSR->sprite, levels->likeSprites[1]);
  Tap(ScreenType::FAVORITES, "Like", 2);
  EXPECT_EQ(levels->favoriteLikeSR->sprite, levels->likeSprites[0]);
  EXPECT_TRUE(StepUntil(run->driver, [&] { return Stored(likes) == 0; })) << Stored(likes);
}

// A creator's long name on the narrowest phone.
class FavoritesOfALongNamedCreator : public FavoritesScreenTest {
 protected:
  FavoritesOfALongNamedCreator() {
    creatorName = "Augusta Ada King, Countess of Lovelace";
    width = 360;
  }
  // Where a text or a sprite reaches across, in world units.
  static std::pair<float, float> Span(const engine::Transform& place, engine::Rect local) {
    const float scale = place.lossyScale().x, x = place.position().x;
    return {x + local.x * scale, x + local.xMax() * scale};
  }
};

TEST_F(FavoritesOfALongNamedCreator, TheNameKeepsClearOfTheBoardIconAndTheDeleteButton) {
  StarBoth();
  OpenFavorites();
  run->driver.Step(2);
  const engine::TextMesh& creator = *levels->favoriteCreatorTM;
  ASSERT_EQ(creator.text, creatorName);
  const auto name = Span(creator.transform(), creator.localBounds());
  const auto board = Span(levels->favoriteBoardTypeSR->transform(), levels->favoriteBoardTypeSR->localBounds());
  const engine::Object* remove = screens_testing::Below(*sh->ScreenObject(ScreenType::FAVORITES), "Delete Button");
  ASSERT_NE(remove, nullptr);
  const engine::TextMesh& trash = *remove->FindChild("Icon")->GetComponent<engine::TextMesh>();
  const auto bin = Span(trash.transform(), trash.localBounds());
  EXPECT_GT(name.first, board.second) << "the name starts after the board icon";
  EXPECT_LT(name.second, bin.first) << "the name ends before the delete button";
}

TEST_F(FavoritesScreenTest, WithoutFavouritesExploreShowsItsEmptyPopup) {
  Tap(ScreenType::HOME, "Explore Button", 1);
  WaitForExploreCard();
  Tap(ScreenType::EXPLORE, "Favorites Button", 60);
  EXPECT_TRUE(levels->favoritesEmptyPopup->activeInHierarchy());
  EXPECT_TRUE(Shown(ScreenType::EXPLORE));
  EXPECT_FALSE(Shown(ScreenType::FAVORITES));
}

// Every favourite's puzzle deleted by its creator: the load drops them all and the player sees the
// empty popup on Explore, not a loading indicator that never ends.
TEST_F(FavoritesScreenTest, FavouritesWhosePuzzlesWereAllDeletedEndInTheEmptyPopup) {
  StarBoth();
  for (const auto& puzzle : published) {
    std::optional<bool> deleted;
    profile().DeleteCustomShape(puzzle, [&](bool ok) { deleted = ok; });
    ASSERT_TRUE(StepUntil(run->driver, [&] { return deleted.has_value(); }));
    ASSERT_TRUE(*deleted);
  }
  Tap(ScreenType::EXPLORE, "Favorites Button", 1);
  EXPECT_TRUE(StepUntil(run->driver, [&] { return Shown(ScreenType::EXPLORE) && !Shown(ScreenType::FAVORITES); }));
  EXPECT_TRUE(levels->favoritesEmptyPopup->activeInHierarchy());
  EXPECT_TRUE(profile().GetUserFavoriteShapeList().empty());
  EXPECT_TRUE(StepUntil(run->driver, [&] {
    return service.database()->Get("UserLevels/Users/" + profile().user->userId + "/St/Fv", std::nullopt, cloud::Caller{"", true}).body ==
           "null";
  })) << "gone from the cloud too";
}

}  // namespace
}  // namespace lumevard
