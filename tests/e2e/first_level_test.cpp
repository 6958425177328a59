/*
 * Plays the first level of each pack from a fresh data folder, using touches on the real screens.
 * The linear test then starts a second game on the same folder to see that the unlocked level and
 * the stored result survive. The diagonal test skips the tutorial and checks that solving a level
 * moves the pack on in the same way. Level indexes count from 0, so index 1 is level 2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/text_mesh.h"
#include "player.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Player;

TEST(FirstLevel, SolvedOnAFreshFolderItUnlocksTheNextAndKeepsItsResultAcrossAStart) {
  testing_support::TempDir data;
  // The id and the move count outlive the first game, so that the second one can be checked
  // against them.
  std::string firstLevelId;
  int moves = 0;
  {
    Player player(data.path());
    ASSERT_TRUE(player.ReachHome());
    // The move count is compared after the restart, so the mode that keeps moves has to be chosen
    // before the level is played.
    player.ChooseChallengePlay();
    player.OpenPack(0);
    ASSERT_TRUE(player.board->isTutorial) << "a new player's first tap on the pack opens its tutorial";
    ASSERT_TRUE(player.FollowTheTutorialsHands());
    ASSERT_TRUE(player.sh->ScreenObject(ScreenType::LEVEL)->activeSelf()) << "the tutorial ends on the level screen";
    EXPECT_EQ(player.carousel().GetCurrentIndex(), 0) << "a fresh player starts at level 1";
    player.TapCentredCard();
    ASSERT_TRUE(player.sh->ScreenObject(ScreenType::GAME)->activeSelf());
    ASSERT_NE(player.board->currentGameData, nullptr);
    firstLevelId = player.board->currentGameData->id;
    moves = player.SolveShownLevel();
    // This rules out both -1, no solution within the search limit, and 0, a board that needs no
    // slide.
    ASSERT_GT(moves, 0) << "level 1 is solvable from what the board shows";
    player.StepUntilInput();
    player.run.driver.Step(90);
    EXPECT_EQ(player.board->userLevel, 1) << "level 2 is built in place";
    EXPECT_NE(player.board->currentGameData->id, firstLevelId);
    EXPECT_TRUE(player.sh->ScreenObject(ScreenType::GAME)->activeSelf());
    player.run.driver.Tap(player.board->backButton->transform().position().xy());
    player.run.driver.Step(90);
    EXPECT_TRUE(player.sh->ScreenObject(ScreenType::LEVEL)->activeSelf()) << "back leads to the level screen";
    player.run.driver.runtime().Quit();
  }
  // The first game has been destroyed at the end of its block, so this one can know the result
  // only from what was saved in the folder.
  Player player(data.path());
  ASSERT_TRUE(player.ReachHome());
  player.OpenPack(0);
  ASSERT_TRUE(player.sh->ScreenObject(ScreenType::LEVEL)->activeSelf()) << "with a level of the pack solved, no tutorial again";
  EXPECT_FALSE(player.board->isTutorial);
  EXPECT_EQ(player.carousel().GetCurrentIndex(), 1) << "level 2 is unlocked and shown first";
  EXPECT_FALSE(player.sh->levelMan->lockTrans->object().activeSelf());
  // Dragging to the right at the carousel's height brings back the card before the current one,
  // from index 1 to 0. The frames that follow let the scroll come to rest before the index is
  // read.
  player.run.driver.Drag({0, player.carousel().transform().position().y},
                         {1.5f, player.carousel().transform().position().y}, 40);
  player.run.driver.Step(120);
  ASSERT_EQ(player.carousel().GetCurrentIndex(), 0);
  // The result is checked twice, as the text on the card and below as the stored record, since
  // either could be wrong alone.
  EXPECT_EQ(player.sh->levelMan->moveTextMesh->text, std::to_string(moves)) << "level 1's card shows its result";
  const UserData::LevelInfo* record = UserManager::Instance()->GetLevelInfo(firstLevelId);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->moveCount, moves);
}

TEST(FirstLevel, TheDiagonalPacksTutorialCanBeSkippedAndItsFirstLevelPlaysTheSameWay) {
  testing_support::TempDir data;
  Player player(data.path());
  ASSERT_TRUE(player.ReachHome());
  player.OpenPack(1);
  ASSERT_TRUE(player.board->isTutorial);
  player.TapSkip();
  ASSERT_TRUE(player.sh->ScreenObject(ScreenType::LEVEL)->activeSelf()) << "skipped, the tutorial ends on the level screen";
  EXPECT_EQ(player.carousel().GetCurrentIndex(), 0);
  player.TapCentredCard();
  ASSERT_TRUE(player.sh->ScreenObject(ScreenType::GAME)->activeSelf());
  ASSERT_NE(player.board->currentGameData, nullptr);
  EXPECT_EQ(player.board->currentGameData->orientation, 1);
  const std::string firstLevelId = player.board->currentGameData->id;
  // Because this number does not start at 0 for the diagonal pack, the check below compares it
  // with its own earlier value plus one.
  const int firstLevel = player.board->userLevel;  // counted over both packs
  ASSERT_GT(player.SolveShownLevel(), 0) << "the diagonal level 1 is solvable from what the board shows";
  player.StepUntilInput();
  player.run.driver.Step(90);
  EXPECT_EQ(player.board->userLevel, firstLevel + 1) << "the pack's level 2 is built in place";
  EXPECT_NE(player.board->currentGameData->id, firstLevelId);
  // This index counts within the diagonal pack alone, so one solved level makes it 1.
  EXPECT_EQ(UserManager::Instance()->GetDiagonalUnlockedIndex(), 1);
}

}  // namespace
}  // namespace lumevard
