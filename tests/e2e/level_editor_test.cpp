#include <gtest/gtest.h>

#include <string>

#include "board/custom_game_data.h"
#include "board/swap_mini_popup_animator.h"
#include "cloud/service.h"
#include "device.h"
#include "editors/player/level_editor_manager.h"
#include "engine/object.h"
#include "presentation/custom_input_manager.h"
#include "screens/custom_scroll.h"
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

  static LevelEditorManager& Editor(Device& device) {
    return *device.driver().runtime().scenes().front()->FindAll<LevelEditorManager>().front();
  }
  static void TapCell(Device& device, int row, int column) {
    LevelEditorManager& editor = Editor(device);
    device.driver().Tap(editor.circleObjs[static_cast<std::size_t>(row * editor.gd->column + column)]->transform().position().xy());
    device.driver().Step();
  }
  // Frames until the board takes touches again with no change of screen running.
  static void Settle(Device& device) {
    device.driver().Step();
    ASSERT_TRUE(device.StepUntil([&] { return CustomInputManager::Instance()->allowInput && !device.player.sh->IsTransitionRunning(); }));
    device.driver().Step(60);
  }

  // Ada's picture: red dots at the top corners and the middle, a blue one at the bottom, three lines.
  void DrawAndPublish(Device& ada) {
    ada.player.TapButton(S::HOME, "My Levels Button", 1);
    LevelManager& levels = *ada.player.sh->levelMan;
    ASSERT_TRUE(ada.StepUntil([&] { return !levels.myLevelsLoading->activeSelf(); }));
    ada.driver().Step(60);
    ada.driver().Tap({0, levels.myLevelsScroll->transform().position().y});  // the create card
    ada.driver().Step(60);
    ASSERT_TRUE(ada.Screen(S::LEVEL_EDITOR)->activeSelf());
    LevelEditorManager& editor = Editor(ada);
    for (const auto& [r, c] : {std::pair{0, 0}, {0, 2}, {1, 1}}) TapCell(ada, r, c);
    ada.player.TapButton(S::LEVEL_EDITOR, "Dot Button", 2);  // the dot tool is on: the next colour
    ASSERT_EQ(editor.currentColorCode, 2);
    TapCell(ada, 2, 1);
    ada.player.TapButton(S::LEVEL_EDITOR, "Switch Button", 20);
    for (const auto& [from, to] : {std::pair{std::pair{0, 0}, std::pair{0, 2}}, {{0, 2}, {1, 1}}, {{1, 1}, {2, 1}}}) {
      TapCell(ada, from.first, from.second);
      TapCell(ada, to.first, to.second);
    }
    ASSERT_EQ(editor.gd->lines.size(), 3u);

    ada.player.TapButton(S::LEVEL_EDITOR, "Next Button", 1);
    Settle(ada);
    ASSERT_TRUE(ada.player.board->isStartLayoutScreen);
    ada.player.TapButton(S::GAME, "Shuffle Button", 30);
    shuffled = ada.player.board->currentGameData->startLayout;
    ASSERT_NE(shuffled, ada.player.board->currentGameData->shapeData);
    ada.player.TapButton(S::GAME, "Start Layout Next Button", 1);
    Settle(ada);
    ASSERT_TRUE(ada.player.board->isLevelEditorTestScreen);
    ada.SolveBoard(false);
    ASSERT_TRUE(ada.StepUntil([&] { return ada.player.board->publishMiniPopup->object().activeSelf(); }, 10))
        << "the publish hint follows the solved test";

    ada.player.TapButton(S::GAME, "Publish Button", 20);
    ada.player.TapNamed(ada.player.board->levelEditorWarningPopups[1], "OK Button", 1);
    ASSERT_TRUE(ada.StepUntil([&] { return ada.player.board->levelEditorWarningPopups[2]->activeSelf(); }))
        << "the publication succeeds";
    EXPECT_FALSE(ada.profile().socialLoadingObj->activeSelf());
    ada.player.TapNamed(ada.player.board->levelEditorWarningPopups[2], "OK Button", 1);
    Settle(ada);
    EXPECT_TRUE(ada.Screen(S::MY_LEVELS)->activeSelf());
  }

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
    DrawAndPublish(ada);
    const auto* mine = ada.profile().GetCustomShapes();
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->size(), 2u) << "the create card's place and the new puzzle";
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

  Device bea(beaFolder.path(), url);
  ASSERT_TRUE(bea.player.ReachHome());
  bea.SignInWithGoogle("bea@example.com", "pw-bea", true);
  LevelManager& levels = *bea.player.sh->levelMan;
  bea.player.TapButton(S::HOME, "Explore Button", 60);
  ASSERT_TRUE(bea.StepUntil([&] { return levels.currentExploreShapeGameData != nullptr; }));
  const CustomGameData& served = *levels.currentExploreShapeGameData;
  ASSERT_NE(served.gameData, nullptr);
  EXPECT_EQ(served.gameData->startLayout, shuffled);
  EXPECT_EQ(served.gameData->lines.size(), 3u);
  bea.driver().Step(30);
  bea.player.TapNamed(bea.Screen(S::EXPLORE), "Explore Card", 150);
  ASSERT_TRUE(bea.player.board->isExploreLevel);
  EXPECT_EQ(bea.player.Dot({1, 1})->colorCode, shuffled[0]) << "the board starts where Ada left it";
  bea.SolveBoard(false);
  EXPECT_TRUE(bea.StepUntil([&] { return bea.Screen(S::EXPLORE)->activeSelf() && !bea.Screen(S::GAME)->activeSelf(); }))
      << "solved, the puzzle hands back to Explore";
}

}  // namespace
}  // namespace lumevard
