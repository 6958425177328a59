#include <gtest/gtest.h>

#include "board/game_data_manager.h"
#include "presentation/house_advert.h"
#include "presentation/rewarded_joker_ad_button_handler.h"
#include "board/slide_model.h"
#include "board/shape_match.h"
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

  // The jokers the player holds, as the local store keeps them.
  int Jokers(int player) { return Record(player).user.jokerAmount; }
  bool WaitForJokers(int player, int jokers) {
    return game_->WaitFor([&](const Frame&) {
      const std::optional<LocalRecord> record = ReadLocalStore(DataOf(player));
      return record && record->user.jokerAmount == jokers;
    });
  }

  // Every joker spent on swaps, the joker popup that the swap button then opens, a rewarded
  // advert watched through from it for a joker, and that joker spent on the swap that lets the
  // board be slid into its shape.
  void JokersAndTheRewardedAdvert() {
    LayoutOracle& oracle = *oracle_;
    const WindowBoard board = oracle.Board(FirstLevelOf(1) + 1);
    lumevard::MainGameManager& oracleBoard = *oracle.player.board;
    oracleBoard.jokerStorePopup->SetActive(true);
    oracle.player.run.driver.Step(60);
    const Frame popup = oracle.Shot();
    const WindowPoint rewardedRow = oracle.At(oracleBoard.rewardJokerRow->object());
    const WindowPoint closePopup = oracle.At(*oracleBoard.jokerStorePopup->FindChild("Card")->FindChild("Close"));
    oracleBoard.jokerStorePopup->SetActive(false);
    lumevard::HouseAdvert& advert = *oracle.player.run.driver.runtime().scenes().front()->FindAll<lumevard::HouseAdvert>().front();
    advert.closeButton->SetActive(true);
    oracle.player.run.driver.Step();
    const WindowPoint closeAdvert = oracle.At(*advert.closeButton);
    advert.closeButton->SetActive(false);

    std::optional<std::vector<int>> shown = ReadStillBoard(board);
    ASSERT_TRUE(shown) << "the diagonal level 2 follows in place";
    const int jokers = Jokers(kAda);
    ASSERT_GT(jokers, 0) << "a new player has jokers";
    // Two unlike dots whose swap leaves the board unsolved, swapped back and forth.
    std::pair<int, int> pair{-1, -1};
    for (std::size_t i = 0; i < shown->size() && pair.first < 0; ++i)
      for (std::size_t j = i + 1; j < shown->size() && pair.first < 0; ++j) {
        if ((*shown)[i] == (*shown)[j] || !board.Touchable(static_cast<int>(i)) || !board.Touchable(static_cast<int>(j)))
          continue;
        std::vector<int> swapped = *shown;
        std::swap(swapped[i], swapped[j]);
        if (!lumevard::BoardMatchesShape(board.grid(), swapped, board.level->shapeData))
          pair = {static_cast<int>(i), static_cast<int>(j)};
      }
    ASSERT_GE(pair.first, 0);
    for (int left = jokers - 1; left >= 0; --left) {
      std::vector<int> swapped = *shown;
      std::swap(swapped[static_cast<std::size_t>(pair.first)], swapped[static_cast<std::size_t>(pair.second)]);
      ASSERT_TRUE(SwapDots(board, pair.first, pair.second, swapped));
      ASSERT_TRUE(WaitForJokers(kAda, left)) << "and spends a joker";
      shown = ReadStillBoard(board);
      ASSERT_TRUE(shown);
    }
    game_->Tap(board.swapButton);
    ASSERT_TRUE(WaitUntilLike(popup, "joker-popup", 0.9)) << "with no joker left the swap button opens the joker popup";
    // The advert loads in a moment; a tap before that does nothing.
    const Frame beforeAdvert = game_->Shot();
    bool covered = false;
    for (int attempt = 0; attempt < 10 && !covered; ++attempt) {
      game_->Tap(rewardedRow);
      covered = game_->WaitFor([&](const Frame& frame) { return Likeness(frame, beforeAdvert) < 0.5; }, 1);
    }
    ASSERT_TRUE(covered) << "the rewarded advert covers the game";
    Snap("rewarded-advert");
    EXPECT_EQ(Jokers(kAda), 0) << "no joker before the video has run";
    // Its close button comes once the video has run; until then a tap there does nothing.
    bool rewarded = false;
    for (int attempt = 0; attempt < 20 && !rewarded; ++attempt) {
      game_->Tap(closeAdvert);
      rewarded = game_->WaitFor([&](const Frame&) { return Jokers(kAda) == 1; }, 0.7);
    }
    ASSERT_TRUE(rewarded) << "the video watched to its end gives a joker";
    ASSERT_TRUE(WaitUntilLike(popup, "joker-popup-after-the-advert", 0.85));
    game_->Tap(closePopup);
    // The board takes no finger until the clock runs again, a moment after the popup has gone.
    ASSERT_TRUE(ReadStillBoard(board));
    ASSERT_TRUE(WaitForClock(board)) << "the clock runs again once the popup is closed";
    ASSERT_GT(SolveShownBoard(board, true), 0) << "the earned joker's swap and slides solve the board";
    EXPECT_TRUE(WaitForJokers(kAda, 0));
  }
};

TEST_F(WholeGameInAWindow, TwoPlayersPlayTheGameAsShipped) {
  {
    SCOPED_TRACE("first start");
    FirstStart();
  }
  {
    SCOPED_TRACE("jokers");
    JokersAndTheRewardedAdvert();
  }
}

}  // namespace
}  // namespace window_testing
