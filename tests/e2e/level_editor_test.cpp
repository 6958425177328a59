/*
 * Carries one puzzle from the editor on one device to a solved board on another, with a shared
 * cloud service between them. Ada's half publishes the puzzle and checks her own list, and Bea's
 * half waits for it on Explore and plays it. The shuffled start layout links the two halves: it is
 * what Ada arranged, what was published and what Bea must see.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/custom_game_data.h"
#include "cloud/service.h"
#include "device.h"
#include "engine/object.h"
#include "puzzle_author.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Device;
using S = ScreenType;

// Two players on one cloud: the first draws a puzzle in the editor and publishes it, the second
// is served it on Explore and solves it.
class LevelEditorEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { url = e2e_testing::StartSharedService(service, serviceData.path()); }
  void TearDown() override { service.Stop(); }

  // The folders are declared before the service, so they are destroyed after it and its data
  // folder lasts as long as it does.
  testing_support::TempDir serviceData, adaFolder, beaFolder;
  cloud::Service service;
  std::string url;
  std::vector<int> shuffled;
};

TEST_F(LevelEditorEndToEnd, APuzzleDrawnInTheEditorIsPublishedServedOnExploreAndSolved) {
  {
    Device ada(adaFolder.path(), url);
    ASSERT_TRUE(ada.player.ReachHome());
    ada.SignInWithGoogle("ada@example.com", "pw-ada", true);
    shuffled = e2e_testing::DrawAndPublish(ada);
    // A fatal assertion inside a helper leaves only that helper, so the test has to stop here
    // itself, or it would go on without a published puzzle.
    if (HasFatalFailure()) return;
    const auto* mine = ada.profile().GetCustomShapes();
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->size(), 2u) << "the create card's place and the new puzzle";
    // Index 0 is the create card's place, so the new puzzle is at index 1.
    const GameData& published = *(*mine)[1]->gameData;
    EXPECT_EQ(published.lines.size(), 3u);
    EXPECT_EQ(published.startLayout, shuffled) << "published from the start layout arranged";
    // My Levels lists it, centred as the newest, with no play and no like yet.
    const LevelManager& levels = *ada.player.sh->levelMan;
    ASSERT_NE(levels.userCustomDataRef, nullptr);
    EXPECT_EQ(levels.userCustomDataRef->size(), 2u);
    EXPECT_EQ(levels.myLevelsScroll->currentIndex, 1);
    EXPECT_EQ(levels.myLevelsPlayedText->text, "0");
    EXPECT_EQ(levels.myLevelsLikedText->text, "0");
  }

  // Ada's device is gone by now, so Bea, with a folder of her own, can get the puzzle only through
  // the service.
  Device bea(beaFolder.path(), url);
  ASSERT_TRUE(bea.player.ReachHome());
  bea.SignInWithGoogle("bea@example.com", "pw-bea", true);
  LevelManager& levels = *bea.player.sh->levelMan;
  bea.player.TapButton(S::HOME, "Explore Button", 60);
  // The puzzle comes from the cloud at some later frame, so the pointer is waited for before it is
  // dereferenced.
  ASSERT_TRUE(bea.StepUntil([&] { return levels.currentExploreShapeGameData != nullptr; }));
  const CustomGameData& served = *levels.currentExploreShapeGameData;
  ASSERT_NE(served.gameData, nullptr);
  EXPECT_EQ(served.gameData->startLayout, shuffled);
  EXPECT_EQ(served.gameData->lines.size(), 3u);
  bea.driver().Step(30);
  bea.player.TapNamed(bea.Screen(S::EXPLORE), "Explore Card", 150);
  ASSERT_TRUE(bea.player.board->isExploreLevel);
  // The layout is listed row by row, so its first entry is the colour of the dot at {1, 1}.
  EXPECT_EQ(bea.player.Dot({1, 1})->colorCode, shuffled[0]) << "the board starts where Ada left it";
  bea.SolveBoard(false);
  // Both conditions are needed, so that the wait ends only once the game screen has gone as well.
  EXPECT_TRUE(bea.StepUntil([&] { return bea.Screen(S::EXPLORE)->activeSelf() && !bea.Screen(S::GAME)->activeSelf(); }))
      << "solved, the puzzle hands back to Explore";
}

}  // namespace
}  // namespace lumevard
