#include <gtest/gtest.h>

#include <csignal>
#include <utility>

#include "board/game_data_manager.h"
#include "presentation/house_advert.h"
#include "screens/account_dialog.h"
#include "presentation/rewarded_joker_ad_button_handler.h"
#include "board/slide_model.h"
#include "board/shape_match.h"
#include "window/whole_game.h"

namespace window_testing {
namespace {

using lumevard::ScreenType;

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
    ASSERT_TRUE(TapUntilLike(settings, settingsScreen, "settings", 0.9));
    ASSERT_TRUE(TapUntilChanged(challenge, "challenge-play-chosen"));
    ASSERT_TRUE(TapUntilLike(settingsBack, home, "home-in-challenge-play", 0.95));
    ASSERT_TRUE(TapUntil(linear, [&](const Frame& frame) { return Likeness(frame, home) < 0.8; }, "linear-tutorial"));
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

    ASSERT_TRUE(TapUntilLike(boardBack, levelScreen, "level-screen", 0.9));
    ASSERT_TRUE(TapUntilLike(levelBack, home, "home-again", 0.95));
    ASSERT_TRUE(TapUntilLike(diagonal, tutorial.front().before, "diagonal-tutorial", 0.8)) << "its tutorial starts";
    ASSERT_TRUE(TapUntilLike(skip, levelScreen, "diagonal-level-screen", 0.8));
    ASSERT_TRUE(OpenCard(card, diagonalFirst));
    ASSERT_GT(SolveShownBoard(diagonalFirst), 0);
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) {
      const std::optional<LocalRecord> record = ReadLocalStore(DataOf(kAda));
      return record && record->user.diagonalUnlocked == 1 && record->levels.count(diagonalFirst.level->id);
    })) << "the diagonal result is kept";
    Snap("diagonal-1-solved");
  }

  // From the settings screen, the account dialog filled in as a player types: a new account with
  // a name, or a sign-in; the record the sign-in brings is in the local store.
  void SignIn(const Screens& s, int player, const std::string& email, const std::string& name, bool newAccount) {
    ASSERT_TRUE(TapUntilLike(s.google, s.dialog, "account-dialog", 0.85));
    game_->Tap(s.email);
    game_->Type(email);
    game_->Tap(s.password);
    game_->Type("a long secret");
    if (newAccount) {
      game_->Tap(s.name);
      game_->Type(name);
    }
    Snap("account-dialog-filled");
    game_->Tap(newAccount ? s.create : s.signIn);
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) {
      const std::optional<LocalRecord> record = ReadLocalStore(DataOf(player));
      return record && !record->user.uid.empty();
    }, 20)) << "the sign-in keeps the account in the local store";
    ASSERT_TRUE(WaitUntilLike(s.settings, "signed-in", 0.85)) << "the dialog closes on the settings screen";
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
    ASSERT_TRUE(TapUntilLike(board.swapButton, popup, "joker-popup", 0.9))
        << "with no joker left the swap button opens the joker popup";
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
    ASSERT_TRUE(TapUntil(closePopup, [&](const Frame& frame) { return Likeness(frame, popup) < 0.8; }, "joker-popup-closed"));
    // The board takes no finger until the clock runs again, a moment after the popup has gone.
    ASSERT_TRUE(ReadStillBoard(board));
    ASSERT_TRUE(WaitForClock(board)) << "the clock runs again once the popup is closed";
    ASSERT_GT(SolveShownBoard(board, true), 0) << "the earned joker's swap and slides solve the board";
    EXPECT_TRUE(WaitForJokers(kAda, 0));
  }

  // Ada signs in with a new account; Bo, on a device of his own, plays level 1 and signs in with
  // another; level 1's leaderboard holds both, and Bo sees it from the level screen.
  void SignInsAndALeaderboard() {
    const Screens s = LearnScreens();
    const WindowBoard first = oracle_->Board(0);
    ASSERT_TRUE(TapUntilLike(s.boardBack, s.level, "level-screen-before-sign-in", 0.8));
    ASSERT_TRUE(TapUntilLike(s.levelBack, s.home, "home-before-sign-in", 0.95));
    ASSERT_TRUE(TapUntilLike(s.settingsButton, s.settings, "settings-of-ada", 0.85));
    SignIn(s, kAda, "ada@example.org", "Ada", true);
    const std::string ada = Record(kAda).user.uid;
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) { return Cloud("Users/" + ada).is_object(); }, 20))
        << "the account's record reaches the cloud";
    ASSERT_TRUE(TapUntilLike(s.settingsBack, s.home, "home-signed-in", 0.95));
    game_->Stop();

    ASSERT_TRUE(StartGame(kBo));
    ASSERT_TRUE(WaitUntilLike(s.home, "home-of-bo", 0.95, 30));
    ASSERT_TRUE(TapUntilLike(s.settingsButton, s.settings, "settings-of-bo", 0.85));
    ASSERT_TRUE(TapUntilChanged(s.challenge, "bo-chose-challenge-play"));
    ASSERT_TRUE(TapUntilLike(s.settingsBack, s.home, "home-of-bo-in-challenge-play", 0.95));
    ASSERT_TRUE(TapUntil(s.linear, [&](const Frame& frame) { return Likeness(frame, s.home) < 0.8; }, "bo-tutorial"));
    ASSERT_TRUE(TapUntilLike(s.skip, s.level, "bo-skipped-the-tutorial", 0.8));
    ASSERT_TRUE(OpenCard(s.card, first));
    ASSERT_GT(SolveShownBoard(first), 0);
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) {
      const std::optional<LocalRecord> record = ReadLocalStore(DataOf(kBo));
      return record && record->levels.count(first.level->id);
    })) << "Bo's result is kept";
    ASSERT_TRUE(TapUntilLike(s.boardBack, s.level, "bo-back-on-the-level-screen", 0.8));
    ASSERT_TRUE(TapUntilLike(s.levelBack, s.home, "bo-home", 0.95));
    ASSERT_TRUE(TapUntilLike(s.settingsButton, s.settings, "settings-of-bo-again", 0.85));
    SignIn(s, kBo, "bo@example.org", "Bo", true);
    const std::string bo = Record(kBo).user.uid;
    ASSERT_NE(bo, ada);

    // Both results on level 1's board of times, each once.
    const std::string board = "Leaderboards/" + first.level->id + "/t";
    ASSERT_TRUE(game_->WaitFor([&](const Frame&) { return Cloud(board).dump().find(bo) != std::string::npos; }, 20))
        << Cloud(board).dump();
    const std::string times = Cloud(board).dump();
    EXPECT_NE(times.find(ada), std::string::npos) << times;

    ASSERT_TRUE(TapUntilLike(s.settingsBack, s.home, "bo-home-signed-in", 0.95));
    ASSERT_TRUE(TapUntilLike(s.linear, s.level, "bo-level-screen", 0.8));
    // Level 2 is centred; level 1 lies to its left.
    ASSERT_TRUE(SwipeCards(s.card, 160)) << "a drag brings level 1's card";
    ASSERT_TRUE(WaitUntilLike(s.level, "bo-level-1", 0.9));
    ASSERT_TRUE(TapUntil(s.leaderboard, [&](const Frame& frame) { return Likeness(frame, s.level) < 0.8; }, "bo-leaderboard"));
    // Both players' rows, one line of text each under the board's toggle.
    EXPECT_TRUE(game_->WaitFor([&](const Frame& frame) { return LeaderboardRows(frame, s.toggle) == 2; }, 10))
        << "level 1's leaderboard shows both players (" << LeaderboardRows(game_->lastFrame(), s.toggle) << " rows)";
    Snap("bo-leaderboard-of-level-1");
  }

  // The level's result is in the local store (and level `unlocked` open).
  bool WaitForResult(int player, const std::string& levelId) {
    return game_->WaitFor([&](const Frame&) {
      const std::optional<LocalRecord> record = ReadLocalStore(DataOf(player));
      return record && record->levels.count(levelId);
    });
  }
  // Waits until the board stands still, readable, in the window.
  bool BoardShown(const WindowBoard& board) { return ReadStillBoard(board).has_value(); }

  // Bo, on the level screen, solves level 2 and the game is killed once level 3 stands on the board; started again, the
  // result is there and level 3 opens from the level screen. Then the cloud stops: level 3 is
  // solved all the same, kept locally, and the game goes on to level 4 with no word of it; the
  // cloud started again, level 4's result reaches it.
  void KilledAndCloudless() {
    const Screens s = LearnScreens();
    const WindowBoard second = oracle_->Board(1), third = oracle_->Board(2), fourth = oracle_->Board(3),
                      fifth = oracle_->Board(4);
    ASSERT_TRUE(OpenCard(s.card, second)) << "level 2 is centred and opens";
    ASSERT_GT(SolveShownBoard(second), 0);
    ASSERT_TRUE(BoardShown(third)) << "level 3 follows the closing drawing";
    EXPECT_EQ(game_->Stop(SIGKILL), 128 + SIGKILL);

    ASSERT_TRUE(StartGame(kBo));
    ASSERT_TRUE(WaitUntilLike(s.home, "bo-home-after-the-kill", 0.95, 30));
    ASSERT_EQ(Record(kBo).levels.count(second.level->id), 1u) << "the result of level 2 survives the kill";
    EXPECT_EQ(Record(kBo).user.linearUnlocked, 2);
    ASSERT_TRUE(TapUntilLike(s.linear, s.level, "bo-level-screen-after-the-kill", 0.8));
    ASSERT_TRUE(OpenCard(s.card, third)) << "level 3 is centred and opens";

    StopCloud();
    ASSERT_GT(SolveShownBoard(third), 0);
    ASSERT_TRUE(WaitForResult(kBo, third.level->id)) << "without the cloud the result is kept locally";
    ASSERT_TRUE(BoardShown(fourth)) << "and the game goes on to level 4 with nothing in the way";
    Snap("bo-without-the-cloud");
    ASSERT_TRUE(StartCloud());
    ASSERT_GT(SolveShownBoard(fourth), 0);
    ASSERT_TRUE(WaitForResult(kBo, fourth.level->id));
    const std::string bo = Record(kBo).user.uid;
    const std::string board = "Leaderboards/" + fourth.level->id + "/t";
    EXPECT_TRUE(game_->WaitFor([&](const Frame&) { return Cloud(board).dump().find(bo) != std::string::npos; }, 20))
        << "the cloud, back, takes the next result";
    EXPECT_TRUE(BoardShown(fifth));
  }

  // The window made larger on the board: the board fills it as before and plays; made its size
  // again on the level screen, and larger there, that screen looks as it should.
  void Resized() {
    const Screens s = LearnScreens();
    const WindowBoard fifth = oracle_->Board(4), sixth = oracle_->Board(5);
    constexpr float kLarger = 1.2f;
    game_->Resize(static_cast<int>(kWidth * kLarger), static_cast<int>(kHeight * kLarger));
    ASSERT_EQ(game_->size(), std::make_pair(static_cast<int>(kWidth * kLarger), static_cast<int>(kHeight * kLarger)));
    ASSERT_GT(SolveShownBoard(fifth.Scaled(kLarger)), 0) << "the board fits the larger window and plays";
    ASSERT_TRUE(BoardShown(sixth.Scaled(kLarger)));
    Snap("bo-larger-window");
    const WindowPoint back{s.boardBack.x * kLarger, s.boardBack.y * kLarger};
    ASSERT_TRUE(TapUntil(back, [&](const Frame& frame) { return !sixth.Scaled(kLarger).Read(frame); }, "bo-level-screen-larger"));
    game_->Resize(kWidth, kHeight);
    ASSERT_TRUE(WaitUntilLike(s.level, "bo-level-screen-its-size-again", 0.9));

    // Made larger, and of another shape, on the level screen: it is laid out for the new size.
    constexpr int kWider = 600, kTaller = 900;
    oracle_->Resize(kWider, kTaller);
    oracle_->Show(ScreenType::LEVEL);
    const Frame larger = oracle_->Shot();
    oracle_->Resize(kWidth, kHeight);
    game_->Resize(kWider, kTaller);
    ASSERT_TRUE(WaitUntilLike(larger, "bo-level-screen-made-larger", 0.9));
    game_->Resize(kWidth, kHeight);
    ASSERT_TRUE(WaitUntilLike(s.level, "bo-level-screen-its-size-once-more", 0.9));
  }

  // The language changed on the settings screen: the screens read in it, as the game's builders
  // draw them in that language.
  void LanguageChanged() {
    const Screens s = LearnScreens();
    LayoutOracle& oracle = *oracle_;
    const WindowPoint language = oracle.Named(ScreenType::SETTINGS, "Language");
    oracle.player.TapNamed(oracle.player.sh->ScreenObject(ScreenType::SETTINGS), "Language", 20);
    const Frame settingsInAnother = oracle.Shot();
    oracle.Show(ScreenType::HOME);
    const Frame homeInAnother = oracle.Shot();
    oracle.Show(ScreenType::SETTINGS);  // round the other languages back to the first
    oracle.player.TapNamed(oracle.player.sh->ScreenObject(ScreenType::SETTINGS), "Language", 20);
    oracle.player.TapNamed(oracle.player.sh->ScreenObject(ScreenType::SETTINGS), "Language", 20);

    ASSERT_TRUE(TapUntilLike(s.levelBack, s.home, "bo-home-before-the-language", 0.95));
    ASSERT_TRUE(TapUntilLike(s.settingsButton, s.settings, "bo-settings-before-the-language", 0.85));
    // Most of what tells the two languages apart shows as in the other one.
    auto shows = [](const Frame& english, const Frame& another) {
      return [&english, &another](const Frame& frame) {
        return Likeness(frame, another) >= 0.97 && ChangeMade(frame, english, another) >= 0.9;
      };
    };
    ASSERT_TRUE(TapUntil(language, shows(s.settings, settingsInAnother), "bo-settings-in-another-language"));
    ASSERT_TRUE(TapUntil(s.settingsBack, shows(s.home, homeInAnother), "bo-home-in-another-language"));
  }
};

TEST_F(WholeGameInAWindow, TwoPlayersPlayTheGameAsShipped) {
  // Each step starts where the one before left the players.
  ASSERT_NO_FATAL_FAILURE(FirstStart()) << "first start";
  ASSERT_NO_FATAL_FAILURE(JokersAndTheRewardedAdvert()) << "jokers";
  ASSERT_NO_FATAL_FAILURE(SignInsAndALeaderboard()) << "sign-ins and a leaderboard";
  ASSERT_NO_FATAL_FAILURE(WeeklyChallenge()) << "the weekly challenge";
  ASSERT_NO_FATAL_FAILURE(KilledAndCloudless()) << "killed, and without the cloud";
  ASSERT_NO_FATAL_FAILURE(Resized()) << "the window resized";
  ASSERT_NO_FATAL_FAILURE(ThemeChanged()) << "another theme";
  ASSERT_NO_FATAL_FAILURE(LanguageChanged()) << "another language";
  ASSERT_NO_FATAL_FAILURE(PublishedPuzzle()) << "a puzzle published and played";
}

}  // namespace
}  // namespace window_testing
