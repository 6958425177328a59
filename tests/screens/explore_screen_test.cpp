#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/custom_game_data.h"
#include "board/main_game_manager.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "leaderboard_scene.h"

namespace lumevard::screens_testing {
namespace {

constexpr const char* kHeart =
    "0|5x5|0101010101100010101000100|3_1:0,1_4:0,4_2:0,2_5:0,5_7:0,7_9:0,9_10:0,10_8:0,8_6:0,6_3:0|"
    "0100110101010100100000110";

class ExploreScreenTest : public SignedInScene {
 protected:
  void Tap(const engine::Object& target) {
    const engine::Vector3 p = target.transform().position();
    run.driver.Tap({p.x, p.y});
    run.driver.Step(3);
  }
  engine::Object* Find(const std::string& name) { return sh->ScreenObject(ScreenType::EXPLORE)->FindChild("Explore Content/" + name); }
  // A puzzle served as the explore service serves one: selected, with its counts.
  std::shared_ptr<CustomGameData> Serve(int likes, int plays) {
    auto shape = std::make_shared<CustomGameData>("12", kHeart, "uid-ada", "Ada", 1, plays, likes);
    profile->selectedGameDataGlobal = shape;
    levels->ExploreShapeResponse(shape, false);
    return shape;
  }
};

// Without a cloud nothing can be served: the screen says so once and does not ask again.
TEST_F(ExploreScreenTest, NothingToServeIsToldAndTheScreenStopsAsking) {
  levels->ExploreButtonClicked();
  run.driver.Step(60);
  EXPECT_TRUE(sh->ScreenObject(ScreenType::EXPLORE)->activeSelf());
  EXPECT_TRUE(levels->exploreNothingNew->activeSelf());
  EXPECT_FALSE(levels->exploreLoading->activeSelf());
  EXPECT_FALSE(levels->IsInvoking(&LevelManager::UpdateExploreShape));
  EXPECT_FALSE(levels->exploreHiddenBeforeLoadingObjs[0]->activeSelf()) << "no card to play";
}

TEST_F(ExploreScreenTest, ALongCreatorNameIsNoWiderThanTheCard) {
  levels->ExploreButtonClicked();
  run.driver.Step(60);
  auto shape = std::make_shared<CustomGameData>("12", kHeart, "uid-ada", "Augusta Ada King, Countess of Lovelace", 1, 0, 0);
  profile->selectedGameDataGlobal = shape;
  levels->ExploreShapeResponse(shape, false);
  run.driver.Step(2);
  const engine::TextMesh& creator = *levels->exploreCreatorTM;
  const auto& card = *Find("Explore Card")->GetComponent<engine::SpriteRenderer>();
  EXPECT_LE(creator.localBounds().width * creator.transform().lossyScale().x,
            card.localBounds().width * card.transform().lossyScale().x);
}

TEST_F(ExploreScreenTest, TheServedPuzzleIsDrawnLikedFavouredAndPlayedOncePerRun) {
  levels->ExploreButtonClicked();
  run.driver.Step(60);
  const auto shape = Serve(1234, 0);
  run.driver.Step(2);
  EXPECT_EQ(levels->exploreCreatorTM->text, "Ada");
  EXPECT_EQ(levels->exploreLikeTM->text, "1.2\u200Ak");
  EXPECT_FALSE(levels->exploreShapeObjectContainer.circles.empty()) << "the puzzle is drawn";
  EXPECT_FALSE(levels->exploreNothingNew->activeSelf());

  Tap(*Find("Like"));
  EXPECT_EQ(shape->likeCount, 1235);
  EXPECT_EQ(levels->exploreLikeSR->sprite, levels->likeSprites[1]);
  EXPECT_TRUE(profile->userData.exploreLevelRatesDict.count("12"));
  Tap(*Find("Like"));
  EXPECT_EQ(shape->likeCount, 1234);
  EXPECT_EQ(levels->exploreLikeSR->sprite, levels->likeSprites[0]);

  Tap(*Find("Favorite"));
  Tap(*Find("Favorite"));  // taken back
  Tap(*Find("Favorite"));
  ASSERT_EQ(profile->GetUserFavoriteShapeList().size(), 1u);
  EXPECT_EQ(levels->exploreFavoriteSR->sprite, levels->favoriteSprites[1]);

  // Full favourites refuse another puzzle (once the favourites were read; this scene has no cloud).
  levels->exploreListsKnown = true;
  profile->favoritesCap = 1;
  Serve(0, 0)->levelId = "13";
  levels->UpdateExploreLikeAndFavoriteIcons();
  Tap(*Find("Favorite"));
  EXPECT_TRUE(levels->favoritesFullPopup->activeSelf());
  EXPECT_EQ(profile->GetUserFavoriteShapeList().size(), 1u);
  levels->favoritesFullPopup->SetActive(false);

  // Played twice in a row, it counts once.
  for (int play = 0; play < 2; ++play) {
    levels->ExploreShapeSelected();
    run.driver.Step(90);
    EXPECT_TRUE(levels->mgm->isExploreLevel);
    sh->ChangeScreen(ScreenType::GAME, ScreenType::EXPLORE);
    run.driver.Step(90);
  }
  EXPECT_EQ(levels->currentExploreShapeGameData->playCount, 1);
  EXPECT_EQ(levels->explorePlayTM->text, "1");
}

// Starring a liked puzzle leaves its heart as chosen, though the player's likes were never read
// (a new player's); the heart taken back then takes the like back, count included.
TEST_F(ExploreScreenTest, AStarLeavesTheLikeAsChosen) {
  levels->ExploreButtonClicked();
  run.driver.Step(60);
  ASSERT_FALSE(levels->exploreListsKnown);
  const auto shape = Serve(4, 0);
  run.driver.Step(2);
  Tap(*Find("Like"));
  Tap(*Find("Favorite"));
  EXPECT_EQ(levels->exploreLikeSR->sprite, levels->likeSprites[1]);
  EXPECT_EQ(levels->exploreFavoriteSR->sprite, levels->favoriteSprites[1]);
  Tap(*Find("Like"));
  EXPECT_EQ(shape->likeCount, 4);
  EXPECT_EQ(levels->exploreLikeSR->sprite, levels->likeSprites[0]);
  EXPECT_FALSE(profile->userData.exploreLevelRatesDict.count("12"));
}

// Back from the game screen, the hint to star the puzzle comes 3 s later; asking for another
// puzzle hides it for now, a tap on it stars the puzzle and it is never offered again.
TEST_F(ExploreScreenTest, TheStarHintComesAfterAPlayUntilItIsUsed) {
  levels->ExploreButtonClicked();
  run.driver.Step(60);
  Serve(0, 0);
  engine::Object* hint = levels->exploreAddToFavoritesMiniPopup;
  const auto playAndComeBack = [&] {
    Tap(*Find("Explore Card"));
    run.driver.Step(90);
    ASSERT_TRUE(sh->ScreenObject(ScreenType::GAME)->activeSelf());
    Tap(*levels->mgm->exploreBackButton);
    run.driver.Step(60);
    ASSERT_TRUE(sh->ScreenObject(ScreenType::EXPLORE)->activeSelf());
  };
  playAndComeBack();
  EXPECT_FALSE(hint->activeSelf()) << "not before 3 s";
  run.driver.Step(150);
  ASSERT_TRUE(hint->activeSelf());

  Tap(*Find("Next Button"));
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(profile->ShowExploreAddToFavoritesMiniPopup()) << "offered again later";
  Serve(0, 0);
  playAndComeBack();
  run.driver.Step(150);
  ASSERT_TRUE(hint->activeSelf());
  run.driver.Step(60);  // faded in
  Tap(*hint);
  EXPECT_EQ(profile->GetUserFavoriteShapeList().size(), 1u);
  EXPECT_EQ(levels->exploreFavoriteSR->sprite, levels->favoriteSprites[1]);
  EXPECT_TRUE(levels->exploreShapeAddedMiniPopup->activeSelf());
  run.driver.Step(200);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(levels->exploreShapeAddedMiniPopup->activeSelf()) << "the note goes by itself";
  EXPECT_FALSE(profile->ShowExploreAddToFavoritesMiniPopup());

  Tap(*Find("Favorite"));  // taken back: the puzzle is no favourite, yet the hint stays away
  playAndComeBack();
  run.driver.Step(240);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace lumevard::screens_testing
