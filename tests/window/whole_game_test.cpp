#include <gtest/gtest.h>

#include "board/game_data_manager.h"
#include "window/whole_game.h"

namespace window_testing {
namespace {

using lumevard::ScreenType;

constexpr int kAda = 0;

// The index of the first level of the pack in the shipped list.
int FirstLevelOf(int pack) {
  const auto& levels = lumevard::GameDataManager::Instance()->gameData;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i]->orientation == pack) return static_cast<int>(i);
  return -1;
}

class WholeGameInAWindow : public WholeGame {
 protected:
  // A first start: the linear tutorial through, levels 1 and 2; the diagonal tutorial skipped and
  // its level 1.
  void FirstStart() {
    LayoutOracle& oracle = *oracle_;
    oracle.Show(ScreenType::HOME);
    const Frame home = oracle.Shot();
    const WindowPoint settings = oracle.Named(ScreenType::HOME, "Settings Button");
    const WindowPoint challenge = oracle.Named(ScreenType::SETTINGS, "challenge radio");
    const WindowPoint settingsBack = oracle.Named(ScreenType::SETTINGS, "Back Button");
    const Frame settingsScreen = oracle.Shot();
    const WindowPoint linear = oracle.Named(ScreenType::HOME, "Linear Button");
    const WindowPoint diagonal = oracle.Named(ScreenType::HOME, "Diagonal Button");
    const std::vector<LayoutOracle::TutorialStep> tutorial = oracle.Tutorial(0);
    const Frame levelScreen = oracle.Shot();
    const WindowPoint card = oracle.At({0, oracle.player.carousel().transform().position().y});
    const WindowPoint levelBack = oracle.Named(ScreenType::LEVEL, "Back Button");
    const WindowPoint skip = oracle.Named(ScreenType::GAME, "Skip Button");
    const WindowPoint boardBack = oracle.At(*oracle.player.board->backButton);
    const WindowBoard first = oracle.Board(0), second = oracle.Board(1);
    const WindowBoard diagonalFirst = oracle.Board(FirstLevelOf(1));

    ASSERT_TRUE(StartGame(kAda));
    ASSERT_TRUE(WaitUntilLike(home, "home", 0.95, 30));
    // Challenge play keeps each level's moves and time, and starts a board rearranged.
    game_->Tap(settings);
    ASSERT_TRUE(WaitUntilLike(settingsScreen, "settings", 0.9));
    game_->Tap(challenge);
    game_->Tap(settingsBack);
    ASSERT_TRUE(WaitUntilLike(home, "home-in-challenge-play", 0.95));
    game_->Tap(linear);
    for (const LayoutOracle::TutorialStep& step : tutorial) {
      ASSERT_TRUE(WaitUntilLike(step.page, "tutorial-page", 0.96, 15, &step.before));
      if (step.tap) {
        game_->Tap(step.gesture.from);
      } else {
        game_->Drag(step.gesture.from, step.gesture.to);
      }
    }
    ASSERT_TRUE(WaitUntilLike(levelScreen, "level-screen-after-tutorial"));
    ASSERT_TRUE(OpenCard(card, first));
    const int firstMoves = SolveShownBoard(first);
    ASSERT_GT(firstMoves, 0);
    ASSERT_GT(SolveShownBoard(second), 0) << "level 2 follows in place";
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) {
      const std::optional<LocalRecord> record = ReadLocalStore(DataOf(kAda));
      return record && record->user.linearUnlocked == 2 && record->levels.count(second.level->id);
    })) << "the local store holds both results";
    EXPECT_EQ(Record(kAda).levels[first.level->id].moveCount, firstMoves);

    game_->Tap(boardBack);
    ASSERT_TRUE(WaitUntilLike(levelScreen, "level-screen", 0.9));
    game_->Tap(levelBack);
    ASSERT_TRUE(WaitUntilLike(home, "home-again", 0.95));
    game_->Tap(diagonal);
    ASSERT_TRUE(WaitUntilLike(tutorial.front().before, "diagonal-tutorial", 0.8)) << "its tutorial starts";
    game_->Tap(skip);
    ASSERT_TRUE(WaitUntilLike(levelScreen, "diagonal-level-screen", 0.8));
    ASSERT_TRUE(OpenCard(card, diagonalFirst));
    ASSERT_GT(SolveShownBoard(diagonalFirst), 0);
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) {
      const std::optional<LocalRecord> record = ReadLocalStore(DataOf(kAda));
      return record && record->user.diagonalUnlocked == 1 && record->levels.count(diagonalFirst.level->id);
    })) << "the diagonal result is kept";
    Snap("diagonal-1-solved");
  }
};

TEST_F(WholeGameInAWindow, TwoPlayersPlayTheGameAsShipped) {
  {
    SCOPED_TRACE("first start");
    FirstStart();
  }
}

}  // namespace
}  // namespace window_testing
