/*
 * Plays the path of a puzzle from the level editor to publication by tapping and dragging through
 * simulated frames. DrawAndHandOver draws the puzzle and leaves the start-layout board open; an
 * arrangement that differs from the shape then leads to the test board, and publishing from there
 * leads to My Levels. The tests read the board's state and popups directly, and share the input
 * and user singletons with the code under test. Passages between screens block input, so a test
 * has to call StepUntilInput after one before it taps again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/board_grid.h"
#include "board/circle_element.h"
#include "board/swap_mini_popup_animator.h"
#include "editor_scene.h"
#include "presentation/custom_input_manager.h"
#include "profile/user_manager.h"

namespace lumevard::editor_testing {
namespace {

// The start-layout and test boards of a puzzle drawn in the editor: two red dots and a blue one
// down the left column, joined in order, on a board of the kind asked.
class EditedLevelBoards : public EditorScene {
 public:
  void DrawAndHandOver(bool diagonal = false) {
    if (diagonal) {
      Tap(S::LEVEL_EDITOR, "Diagonal Board Button");
      // The added column makes the board 3x5, which gives cells (0, 4) and (1, 3) a place and puts
      // the missing cells of the last row at indexes 11 and 13.
      Tap(S::LEVEL_EDITOR, "Add Column");
      PlaceDots(1, {{0, 0}, {1, 0}, {1, 3}});
      PlaceDots(2, {{2, 0}, {0, 4}, {2, 2}});
    } else {
      PlaceDots(1, {{0, 0}, {1, 0}});
      PlaceDots(2, {{2, 0}});
    }
    Tap(S::LEVEL_EDITOR, "Switch Button", 20);
    // Taps work in pairs, one for each end of a line. The middle dot is tapped twice because it
    // ends the first line and begins the second.
    TapCell(0, 0);
    TapCell(1, 0);
    TapCell(1, 0);
    TapCell(2, 0);
    Tap(S::LEVEL_EDITOR, "Next Button", 1);
    StepUntilInput();
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_TRUE(board->isStartLayoutScreen);
  }
  void StepUntilInput() {
    // One frame passes before the check, so that a passage started by the last tap can take hold
    // before the loop asks whether input is allowed.
    run->driver.Step();
    // The wait is capped at 600 frames and does not itself fail; a passage that never ends shows
    // up in the caller's next checks.
    for (int i = 0; i < 600 && !(CustomInputManager::Instance()->allowInput && !sh->IsTransitionRunning()); ++i)
      run->driver.Step();
    run->driver.Step(60);  // the silhouette's entry
  }
  // The colours the board shows, level cell by level cell.
  std::vector<int> Shown() const {
    const GameData& level = *board->currentGameData;
    const BoardGrid grid(level.row, level.column, level.orientation == 1);
    std::vector<int> codes;
    for (int i = 0; i < level.row * level.column; ++i) {
      // The board's circles are stored by grid position with the board's own column count, so a
      // level index must go through BoardGrid first. Indexing circleObjs by level index would read
      // other cells.
      const GridCell cell = grid.CellOfLevelIndex(i);
      codes.push_back(board->circleObjs[static_cast<std::size_t>(cell.row * board->column + cell.column)]->colorCode);
    }
    return codes;
  }
  // The first row slid one place to the right.
  void SlideFirstRow() {
    const engine::Vector2 from = Dot(1, 1), to = Dot(1, 2);
    run->driver.TouchDown(from);
    run->driver.Step();
    // The finger moves in twelve parts with a frame after each, so the board sees a drag and not a
    // jump. The last part, 12/12, lands exactly on the target before the release.
    for (int i = 1; i <= 12; ++i) {
      run->driver.TouchMove(from + (to - from) * (static_cast<float>(i) / 12));
      run->driver.Step();
    }
    run->driver.TouchUp(to);
    run->driver.Step(30);
  }
  engine::Vector2 Dot(int gridRow, int gridColumn) const {
    return board->circleObjs[static_cast<std::size_t>(gridRow * board->column + gridColumn)]->transform().position().xy();
  }
  // The tests use these indexes: 0 warns that the start still equals the shape, 1 asks to confirm
  // publishing, 2 reports success and 3 reports failure.
  bool PopupShown(std::size_t index) const { return board->levelEditorWarningPopups[index]->activeSelf(); }
  void TapPopup(std::size_t index, const char* button, int frames = 20) {
    // Searches below the given popup because several popups have a button named "OK Button".
    run->driver.Tap(FindBelow(*board->levelEditorWarningPopups[index], button)->transform().position().xy());
    run->driver.Step(frames);
  }
};

TEST_F(EditedLevelBoards, NextLeadsToTheTestBoardOnlyFromAnArrangementThatDiffersFromTheShape) {
  DrawAndHandOver();
  EXPECT_EQ(Shown(), board->currentGameData->shapeData) << "the start-layout board opens on the solved shape";
  EXPECT_FALSE(board->timeAndMoveParent->activeSelf());
  Tap(S::GAME, "Start Layout Next Button");
  EXPECT_TRUE(PopupShown(0));
  TapPopup(0, "OK Button");

  SlideFirstRow();
  EXPECT_NE(Shown(), board->currentGameData->shapeData) << "a slide on the start layout solves nothing";
  EXPECT_TRUE(board->isStartLayoutScreen);
  Tap(S::GAME, "Reset Button");
  EXPECT_EQ(Shown(), board->currentGameData->shapeData);
  Tap(S::GAME, "Start Layout Next Button");
  EXPECT_TRUE(PopupShown(0));
  TapPopup(0, "OK Button");

  SlideFirstRow();
  // Kept as a copy, to compare with the board after it has been rebuilt twice: on the way to the
  // test board and on the way back.
  const std::vector<int> arranged = Shown();
  Tap(S::GAME, "Start Layout Next Button", 3);
  EXPECT_FALSE(CustomInputManager::Instance()->allowInput) << "input stays off through the passage";
  run->driver.Step(18);  // the build in the passage's middle
  EXPECT_FALSE(CustomInputManager::Instance()->allowInput);
  StepUntilInput();
  EXPECT_TRUE(board->isLevelEditorTestScreen);
  EXPECT_FALSE(board->isStartLayoutScreen);
  EXPECT_EQ(Shown(), arranged) << "the test board starts from the captured layout";
  EXPECT_EQ(board->currentGameData->startLayout, arranged);

  Tap(S::GAME, "Level Editor Back Button", 1);
  StepUntilInput();
  EXPECT_TRUE(board->isStartLayoutScreen);
  // Going back restores the captured arrangement, not the solved shape that the board showed when
  // it first opened.
  EXPECT_EQ(Shown(), arranged);
  EXPECT_EQ(editor->gd->shapeData, board->currentGameData->shapeData);

  Tap(S::GAME, "Start Layout Back Button", 1);
  StepUntilInput();
  EXPECT_TRUE(Screen(S::LEVEL_EDITOR)->activeSelf());
  EXPECT_EQ(editor->gd->lines.size(), 2u) << "the editor shows the same puzzle";
}

TEST_F(EditedLevelBoards, ShuffleNeverGivesTheShapeAndKeepsTheDiagonalsMissingCellsEmpty) {
  DrawAndHandOver(true);
  const GameData& level = *board->currentGameData;
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 12; ++i) {
    Tap(S::GAME, "Shuffle Button", 2);
    // Refers to the live layout, which the next shuffle overwrites; inserting it into `seen`
    // stores a copy.
    const std::vector<int>& start = level.startLayout;
    EXPECT_NE(start, level.shapeData);
    // With five columns, row 2 and column 1 is index 2 * 5 + 1 = 11, and column 3 is index 13. A
    // dot there would have no cell on the diagonal board.
    EXPECT_EQ(start[11], 0) << "the last row's column 1";
    EXPECT_EQ(start[13], 0) << "the last row's column 3";
    // Multisets ignore position but keep counts, so a lost, added or recoloured dot makes them
    // differ.
    std::multiset<int> a(start.begin(), start.end()), b(level.shapeData.begin(), level.shapeData.end());
    EXPECT_EQ(a, b) << "the same dots, elsewhere";
    seen.insert(start);
  }
  // Asks only for more than one arrangement in twelve, since two random shuffles may happen to
  // match.
  EXPECT_GT(seen.size(), 1u) << "two shuffles give two arrangements of their own";
}

TEST_F(EditedLevelBoards, ShuffleOfABoardFullOfOneColourReturnsAtOnce) {
  DrawAndHandOver();
  GameData& level = *board->currentGameData;
  for (int& code : level.shapeData) code = 1;  // no other arrangement exists
  level.startLayout = level.shapeData;
  // A shuffle that drew again until the start differed from the shape would never end here, so
  // this tap also checks that the search gives up.
  Tap(S::GAME, "Shuffle Button");
  EXPECT_EQ(level.startLayout, level.shapeData);
}

TEST_F(EditedLevelBoards, TheSolvedFormLeadsToThePublishHintAndRestartTakesItAway) {
  DrawAndHandOver();
  SlideFirstRow();
  Tap(S::GAME, "Start Layout Next Button", 1);
  StepUntilInput();
  const std::vector<int> captured = board->currentGameData->startLayout;
  Tap(S::GAME, "Final Form Button", 1);
  EXPECT_EQ(Shown(), board->currentGameData->shapeData);
  run->driver.Step(4 * 60);  // the closing's lines
  EXPECT_FALSE(board->publishMiniPopup->object().activeSelf()) << "the hint waits 2 s after the closing";
  // The hint is still hidden 4 seconds after the final form and visible at 6, at 60 frames a
  // second.
  run->driver.Step(2 * 60);
  EXPECT_TRUE(board->publishMiniPopup->object().activeSelf());
  Tap(S::GAME, "Test Restart Button", 40);
  EXPECT_EQ(Shown(), captured);
  EXPECT_FALSE(board->publishMiniPopup->object().activeSelf());

  // Back before the hint: it never comes on the start-layout board.
  Tap(S::GAME, "Final Form Button", 4 * 60);
  // Leaves at the same 4-second point at which the hint was still hidden above. The wait below
  // runs past the time at which it would have come.
  Tap(S::GAME, "Level Editor Back Button", 1);
  StepUntilInput();
  run->driver.Step(3 * 60);
  EXPECT_FALSE(board->publishMiniPopup->object().activeInHierarchy());
}

TEST_F(EditedLevelBoards, APublicationThatNeverAnswersGivesUpAndCountsOnce) {
  DrawAndHandOver();
  SlideFirstRow();
  Tap(S::GAME, "Start Layout Next Button", 1);
  StepUntilInput();
  // Shortens the wait to 2 seconds; the steps below run 10 frames beyond it so that the timeout
  // has surely fired.
  board->publishTimeout = 2;
  // No answer ever comes: the profile leaves a publication without an account unanswered.
  UserManager::Instance()->user.reset();
  Tap(S::GAME, "Publish Button");
  ASSERT_TRUE(PopupShown(1));
  TapPopup(1, "OK Button", 1);
  EXPECT_TRUE(board->publishInFlight);
  EXPECT_TRUE(UserManager::Instance()->socialLoadingObj->activeSelf());
  // Calls the handler directly, so the repeat does not depend on whether a tap would get through.
  // The first ask opened popup 1, so a repeat that was heeded could show there, which is checked
  // after the timeout.
  board->PublishButtonClicked();  // a second ask while one runs: nothing
  run->driver.Step(2 * 60 + 10);
  EXPECT_FALSE(board->publishInFlight);
  EXPECT_FALSE(UserManager::Instance()->socialLoadingObj->activeSelf());
  EXPECT_TRUE(PopupShown(3));
  EXPECT_FALSE(PopupShown(1));

  TapPopup(3, "Retry Button", 1);
  EXPECT_TRUE(PopupShown(3)) << "the failure popup stays until the retry's answer";
  EXPECT_TRUE(board->publishInFlight);
  // The retry is given the full timeout again before its failure can be cancelled.
  run->driver.Step(2 * 60 + 10);
  TapPopup(3, "Cancel Button", 1);
  StepUntilInput();
  EXPECT_TRUE(Screen(S::MY_LEVELS)->activeSelf());
}

TEST_F(EditedLevelBoards, APublishedLevelEndsOnMyLevelsAndEveryButtonReportsItsLabel) {
  DrawAndHandOver();
  Tap(S::GAME, "Shuffle Button", 30);
  Tap(S::GAME, "Reset Button", 30);
  Tap(S::GAME, "Start Layout Help Button");
  run->driver.Tap(FindBelow(*board->startLayoutLinearTutorial, "OK Button")->transform().position().xy());
  run->driver.Step(20);
  // The Reset above brought back the solved shape, from which Next would only show the warning, so
  // the row has to be slid again.
  SlideFirstRow();
  Tap(S::GAME, "Start Layout Next Button", 1);
  StepUntilInput();
  Tap(S::GAME, "Test Help Button");
  Tap(S::GAME, "Test Restart Button", 30);
  Tap(S::GAME, "Publish Button");
  TapPopup(1, "OK Button", 1);
  // Waits for the answer itself instead of a fixed number of frames, since the success popup
  // appears only once the publication is answered.
  ASSERT_TRUE(screens_testing::StepUntil(run->driver, [&] { return PopupShown(2); }));
  EXPECT_FALSE(UserManager::Instance()->socialLoadingObj->activeSelf());
  TapPopup(2, "OK Button", 1);
  StepUntilInput();
  EXPECT_TRUE(Screen(S::MY_LEVELS)->activeSelf());

  const std::set<std::string> boards = {"Shuffle", "Reset", "Start Layout Help", "Restart", "Test Help", "Publish"};
  std::vector<std::string> labels;
  for (const std::string& label : ReportedLabels())
    if (boards.count(label)) labels.push_back(label);
  // The list must match in order and number, so a button that reports twice or not at all fails.
  // Labels outside the set, such as those of the editor screen, are dropped first.
  EXPECT_EQ(labels, (std::vector<std::string>{"Shuffle", "Reset", "Start Layout Help", "Test Help", "Restart", "Publish"}));
}

TEST_F(EditedLevelBoards, ALevelThatWouldNotOpenForOthersIsNeverSent) {
  DrawAndHandOver(true);
  SlideFirstRow();
  Tap(S::GAME, "Start Layout Next Button", 1);
  StepUntilInput();
  // Written straight into the level after the test board was built, since the boards' own buttons
  // keep this cell empty.
  board->currentGameData->startLayout[11] = 1;  // a dot where the diagonal board has no cell
  Tap(S::GAME, "Publish Button");
  TapPopup(1, "OK Button", 1);
  // The refusal comes within one frame of confirming: the failure popup is up, with nothing in
  // flight and no loading sign.
  EXPECT_FALSE(board->publishInFlight);
  EXPECT_TRUE(PopupShown(3));
  EXPECT_FALSE(UserManager::Instance()->socialLoadingObj->activeSelf());
}

}  // namespace
}  // namespace lumevard::editor_testing
