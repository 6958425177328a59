#include <gtest/gtest.h>

#include "board/swap_mini_popup_animator.h"
#include "board_scene.h"
#include "engine/collider.h"
#include "presentation/sound_effect.h"

namespace lumevard::board_test {
namespace {

// Every dot its own colour but two, so that the board is one swap from solved: (1,1) and (1,2)
// stand exchanged, and (3,2) and (3,3) share a colour.
constexpr const char* kOneSwapFromSolved = "0|3x3|123456788|1_2:0|213456788";
constexpr int kExchangeFrames = 40;  // shrink and grow back: half a second and some

// A built-in level opened on the game screen with the player's profile, its entry played out.
class SwapTest : public ::testing::Test {
 protected:
  SwapTest() : s({Level(kOneSwapFromSolved)}, 360, 640, /*withProfile=*/true) {
    s.Start();
    EXPECT_TRUE(s.Open(0));
    s.driver.Step(100);
  }

  MainGameManager& board() { return *s.board; }
  engine::Vector2 At(engine::Object* object) const { return object->transform().position().xy(); }
  void TapSwapButton() { s.driver.Tap(At(&board().swapButtonSR->object())); }
  void TapDot(int gridRow, int gridColumn) { s.driver.Tap(s.CellWorld(gridRow, gridColumn)); }
  void TapClose() {
    engine::Object* close = board().jokerStorePopup->FindChild("Card")->FindChild("Close");
    s.driver.Tap(At(close));
  }
  bool SwapPictureShown(int picture) const {
    return s.board->swapButtonSR->sprite == s.board->swapButtonSprites[static_cast<std::size_t>(picture)];
  }

  BoardScene s;
};

TEST_F(SwapTest, AJokerExchangesTwoDotsCountsAMoveAndTurnsSwapModeOff) {
  s.profile->showJokerMiniPopup = true;
  const int jokers = s.profile->GetUserJokerAmount();
  ASSERT_GT(jokers, 0);
  TapSwapButton();
  ASSERT_TRUE(board().swapActivated);
  EXPECT_TRUE(SwapPictureShown(1));

  TapDot(1, 1);
  EXPECT_EQ(board().firstSwapElement, s.Cell(1, 1));
  s.driver.Step(15);
  EXPECT_LT(s.Cell(1, 1)->transform().localScale.x, 1.f) << "the first dot pulses";
  TapDot(1, 2);
  EXPECT_FALSE(s.input->allowInput) << "no touch while the dots exchange";
  s.driver.Step(kExchangeFrames);

  EXPECT_EQ(s.Cell(1, 1)->colorCode, 1);
  EXPECT_EQ(s.Cell(1, 2)->colorCode, 2);
  EXPECT_EQ(s.Cell(1, 1)->transform().localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(s.Cell(1, 2)->transform().localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(board().moveCount(), 1);
  EXPECT_EQ(s.profile->GetUserJokerAmount(), jokers - 1);
  EXPECT_EQ(board().jokerAmountText->text, std::to_string(jokers - 1));
  EXPECT_FALSE(board().swapActivated);
  EXPECT_TRUE(SwapPictureShown(0));
  EXPECT_FALSE(s.profile->ShowJokerMiniPopup()) << "the first swap ends the joker hint for good";
  EXPECT_FALSE(s.input->allowInput) << "the swap solved the board: its closing runs";
}

TEST_F(SwapTest, TheSameDotAgainCancelsTheChoiceAndADotOfTheSameColourIsRefused) {
  TapSwapButton();
  TapDot(3, 2);
  s.driver.Step(15);
  TapDot(3, 3);  // the same colour
  s.driver.Step(kExchangeFrames);
  EXPECT_EQ(board().firstSwapElement, s.Cell(3, 2));
  EXPECT_EQ(board().moveCount(), 0);
  EXPECT_TRUE(s.input->allowInput);

  TapDot(3, 2);  // the first dot again
  EXPECT_EQ(board().firstSwapElement, nullptr);
  EXPECT_EQ(s.Cell(3, 2)->transform().localScale, (engine::Vector3{1, 1, 1})) << "the pulse stops at full size";
  EXPECT_TRUE(board().swapActivated) << "swap mode stays on";
  s.driver.Step(15);
  EXPECT_EQ(s.Cell(3, 2)->transform().localScale, (engine::Vector3{1, 1, 1}));

  // The button turns it off before a second dot, with nothing spent.
  const int jokers = s.profile->GetUserJokerAmount();
  TapDot(2, 2);
  TapSwapButton();
  EXPECT_FALSE(board().swapActivated);
  EXPECT_EQ(board().firstSwapElement, nullptr);
  EXPECT_EQ(s.profile->GetUserJokerAmount(), jokers);
}

TEST_F(SwapTest, WithoutJokersThePopupPausesTheClockAndShieldsTheBoardUntilTheClockRunsAgain) {
  s.profile->userData.jokerAmount = 0;
  ASSERT_TRUE(board().timeStarted);
  TapSwapButton();
  ASSERT_TRUE(board().jokerStorePopup->activeSelf());
  EXPECT_FALSE(board().swapActivated);
  const float paused = board().timePassed();
  s.driver.Step(60);
  EXPECT_EQ(board().timePassed(), paused);

  // Neither a slide nor the board's buttons answer under the popup.
  const std::vector<int> before = s.LevelCodes();
  s.DragLine({1, 1}, MoveDirection::X, 1);
  EXPECT_EQ(s.LevelCodes(), before);
  EXPECT_EQ(board().moveCount(), 0);
  TapSwapButton();
  EXPECT_FALSE(board().swapActivated);

  TapClose();
  s.driver.Step(16);  // the popup fades out
  EXPECT_FALSE(board().jokerStorePopup->activeSelf());
  EXPECT_EQ(board().timePassed(), paused) << "under half a second: the clock waits, and so does the board";
  s.DragLine({1, 1}, MoveDirection::X, 1);
  EXPECT_EQ(s.LevelCodes(), before);
  s.driver.Step(30);
  EXPECT_GT(board().timePassed(), paused);
  s.DragLine({1, 1}, MoveDirection::X, 1);
  EXPECT_NE(s.LevelCodes(), before);
}

TEST_F(SwapTest, ClosingThePopupOfAClockThatNeverStartedLeavesItStopped) {
  s.profile->userData.jokerAmount = 0;
  ASSERT_TRUE(s.Open(0));  // the clock starts only after the entry
  ASSERT_FALSE(board().timeStarted);
  s.driver.Tap(At(board().jokerStorePopup->parent()->FindChild("Bottom Bar")
                      ->FindChild("Joker Button")->FindChild("Joker Count")->FindChild("Plus Button")));
  ASSERT_TRUE(board().jokerStorePopup->activeSelf()) << "the plus button opens it whatever the count";
  s.driver.Step(16);  // the popup fades in
  TapClose();
  s.driver.Step(32);
  EXPECT_FALSE(board().IsInvoking(&MainGameManager::StartTimerAgain));
  EXPECT_FALSE(board().timeStarted);
}

TEST_F(SwapTest, AJokerGoneBeforeTheSecondDotMakesNoSwap) {
  TapSwapButton();
  TapDot(1, 1);
  s.profile->userData.jokerAmount = 0;  // a merge with the cloud record took the last one
  TapDot(1, 2);
  s.driver.Step(kExchangeFrames);
  EXPECT_EQ(s.Cell(1, 1)->colorCode, 2);
  EXPECT_EQ(board().moveCount(), 0);
  EXPECT_EQ(s.profile->GetUserJokerAmount(), 0);
  EXPECT_FALSE(board().swapActivated);
  EXPECT_TRUE(board().jokerStorePopup->activeSelf());
}

// The editor's boards swap for free; the start-layout board only rearranges.
TEST_F(SwapTest, OnTheEditorsBoardsASwapCostsNothingAndSwapModeStaysOn) {
  s.profile->userData.jokerAmount = 0;
  auto edited = board().currentGameData;
  board().SetIsStartLayoutScreen(true, edited);
  ASSERT_TRUE(board().GenerateLevel(0, false, false));
  s.driver.Step(100);
  board().swapButtonStartLayoutSR = board().swapButtonSR;  // the editor's own button is not built here
  board().SwapButtonClicked();
  ASSERT_TRUE(board().swapActivated);
  EXPECT_TRUE(SwapPictureShown(1));
  TapDot(1, 1);
  TapDot(1, 2);
  s.driver.Step(kExchangeFrames);
  EXPECT_EQ(s.Cell(1, 1)->colorCode, 1) << "exchanged";
  EXPECT_EQ(board().moveCount(), 0);
  EXPECT_EQ(s.profile->GetUserJokerAmount(), 0);
  EXPECT_TRUE(board().swapActivated);
  EXPECT_TRUE(s.input->allowInput) << "solved, but the start-layout board is never tested";
  EXPECT_FALSE(board().jokerStorePopup->activeSelf());
}

TEST_F(SwapTest, TheTestBoardSolvedByASwapShowsSwapModeOffAndIsOff) {
  board().isLevelEditorTestScreen = true;
  board().swapButtonLevelEditorTestSR = board().swapButtonSR;  // the editor's own button is not built here
  board().SwapButtonClicked();
  ASSERT_TRUE(SwapPictureShown(1));
  TapDot(1, 1);
  TapDot(1, 2);
  s.driver.Step(kExchangeFrames);
  EXPECT_FALSE(s.input->allowInput) << "solved";
  EXPECT_TRUE(SwapPictureShown(0));
  EXPECT_FALSE(board().swapActivated);
}

}  // namespace
}  // namespace lumevard::board_test
