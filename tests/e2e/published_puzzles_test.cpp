/*
 * Follows one puzzle through four sessions against a single cloud service. A session is a Device
 * built on a player's folder, so a later Device on the same folder stands for that player
 * restarting the game. Apart from the service and the folders, the sessions share just two
 * strings, the creator's id and the puzzle's number. Their order matters: a later session checks
 * what an earlier one left in the cloud or on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "device.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "puzzle_author.h"
#include "screens/custom_scroll.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Device;
using S = ScreenType;

// A puzzle's road between two players on one cloud: Ada publishes it, Bea plays, likes and stars
// it on Explore, Ada sees its counts on My Levels and deletes it, and it leaves Bea's favourites.
class PublishedPuzzlesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { url = e2e_testing::StartSharedService(service, serviceData.path()); }
  void TearDown() override { service.Stop(); }

  // Reads the service's database directly, so a check sees what the cloud holds and not what a
  // screen shows. The body is raw text: comparisons depend on key order and spacing, and a path
  // with nothing stored reads as the text "null".
  std::string Stored(const std::string& path) {
    return service.database()->Get(path, std::nullopt, cloud::Caller{"", true}).body;
  }
  // Frames until Explore shows a card or says nothing is new, input back on.
  static void WaitForExplore(Device& device) {
    LevelManager& levels = *device.player.sh->levelMan;
    // On a timeout ASSERT_TRUE leaves this helper alone and the test runs on, so callers assert
    // again before they use what Explore loaded.
    ASSERT_TRUE(device.StepUntil([&] { return !levels.exploreLoading->activeSelf(); }));
    e2e_testing::SettleScreens(device);
  }

  // The folders outlive the Devices, which is what lets a player come back with the same profile.
  testing_support::TempDir serviceData, adaFolder, beaFolder;
  cloud::Service service;
  std::string url;
};

TEST_F(PublishedPuzzlesEndToEnd, APuzzleIsPlayedLikedAndStarredThenDeletedByItsCreator) {
  std::string uid, number;
  {
    Device ada(adaFolder.path(), url);
    ASSERT_TRUE(ada.player.ReachHome());
    ada.SignInWithGoogle("ada@example.com", "pw-ada", true);
    e2e_testing::DrawAndPublish(ada);
    // A fatal assertion inside DrawAndPublish does not end the test, so this check stops it before
    // the lookups below.
    ASSERT_FALSE(HasFatalFailure());
    LevelManager& levels = *ada.player.sh->levelMan;
    EXPECT_EQ(levels.myLevelsContent->childCount(), 2) << "the create card and the new puzzle";
    EXPECT_EQ(levels.myLevelsScroll->GetCurrentIndex(), 1) << "back on My Levels at the new puzzle";
    uid = ada.profile().user->userId;
    number = (*ada.profile().GetCustomShapes())[1]->levelId;
  }
  const std::string counts = "UserLevels/Users/" + uid + "/Sp/" + number + "/s";

  {
    Device bea(beaFolder.path(), url);  // a guest
    ASSERT_TRUE(bea.player.ReachHome());
    LevelManager& levels = *bea.player.sh->levelMan;
    bea.player.TapButton(S::HOME, "Explore Button", 1);
    WaitForExplore(bea);
    ASSERT_NE(levels.currentExploreShapeGameData, nullptr) << "Ada's puzzle is served";
    EXPECT_EQ(levels.currentExploreShapeGameData->levelId, number);
    EXPECT_EQ(levels.exploreCreatorTM->text, "李明");
    bea.player.TapButton(S::EXPLORE, "Explore Card", 150);
    ASSERT_TRUE(bea.player.board->isExploreLevel);
    bea.SolveBoard(false);
    // Explore being active does not by itself show that the game screen has closed, so the wait
    // asks for both.
    ASSERT_TRUE(bea.StepUntil([&] { return bea.Screen(S::EXPLORE)->activeSelf() && !bea.Screen(S::GAME)->activeSelf(); }));
    e2e_testing::SettleScreens(bea);
    bea.player.TapButton(S::EXPLORE, "Like", 10);
    bea.player.TapButton(S::EXPLORE, "Favorite", 10);
    EXPECT_EQ(levels.explorePlayTM->text, "1");
    EXPECT_EQ(levels.exploreLikeTM->text, "1");
    ASSERT_EQ(bea.profile().GetUserFavoriteShapeList().size(), 1u);
    // Her play and like have reached the cloud before she leaves.
    ASSERT_TRUE(bea.StepUntil([&] { return Stored(counts) == R"({"lc":1,"pc":1})"; })) << Stored(counts);
  }

  {
    Device ada(adaFolder.path(), url);  // still signed in
    ASSERT_TRUE(ada.player.ReachHome());
    e2e_testing::OpenMyLevels(ada);
    LevelManager& levels = *ada.player.sh->levelMan;
    const float y = levels.myLevelsScroll->transform().position().y;
    // Going from x 1 to x 0 the drag moves left, which takes the scroll from index 0 to index 1.
    ada.driver().Drag({1, y}, {0, y}, 20);  // a swipe from the create card to the puzzle
    ada.driver().Step(90);
    ASSERT_EQ(levels.myLevelsScroll->GetCurrentIndex(), 1);
    EXPECT_EQ(levels.myLevelsPlayedText->text, "1");
    EXPECT_EQ(levels.myLevelsLikedText->text, "1");
    ada.player.TapButton(S::MY_LEVELS, "Delete Button", 10);
    ada.player.TapButton(S::MY_LEVELS, "Yes Button", 1);
    ASSERT_TRUE(ada.StepUntil([&] { return !levels.myLevelsDeletePopup->activeSelf(); }));
    EXPECT_EQ(levels.myLevelsContent->childCount(), 1) << "the create card alone";
    EXPECT_EQ(Stored("UserLevels/Sp/" + number), "null");
  }

  // Although declared outside a block, this device is gone before TearDown stops the service,
  // because the test body's locals are destroyed first.
  Device bea(beaFolder.path(), url);
  ASSERT_TRUE(bea.player.ReachHome());
  // Ada deleted the puzzle while Bea's device was off, so the entry is still here; it has to go
  // between this check and the last one.
  ASSERT_EQ(bea.profile().GetUserFavoriteShapeList().size(), 1u) << "kept on her device";
  LevelManager& levels = *bea.player.sh->levelMan;
  bea.player.TapButton(S::HOME, "Explore Button", 1);
  WaitForExplore(bea);
  bea.player.TapButton(S::EXPLORE, "Favorites Button", 1);
  ASSERT_TRUE(bea.StepUntil([&] { return levels.favoritesEmptyPopup->activeInHierarchy(); }));
  e2e_testing::SettleScreens(bea);
  EXPECT_TRUE(bea.Screen(S::EXPLORE)->activeSelf());
  EXPECT_FALSE(bea.Screen(S::FAVORITES)->activeSelf());
  EXPECT_TRUE(bea.profile().GetUserFavoriteShapeList().empty());
}

}  // namespace
}  // namespace lumevard
