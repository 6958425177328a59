/*
 * Follows a joker from the first three, through the popup that appears when none are left, to one
 * earned by watching a video and spent on a swap. The test is one long sequence in which each step
 * needs the state left by the one before. Game time advances by stepped frames, while loading the
 * video also needs real time, so those waits use StepUntil, which lets both pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "player.h"
#include "presentation/google_mobile_advertising.h"
#include "presentation/house_advert.h"
#include "presentation/rewarded_joker_ad_button_handler.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using e2e_testing::Player;

// A fresh player spends the three jokers a first run gives, meets the joker popup, watches the
// rewarded video the popup offers and spends the joker it earned.
class JokersOnTheGameScreen : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the body can count on an open
  // game screen.
  void SetUp() override {
    ASSERT_TRUE(player.ReachHome());
    player.OpenPack(0);
    player.TapSkip();  // a fresh player's tutorial, which swaps for free
    player.TapCentredCard();
    ASSERT_TRUE(player.sh->ScreenObject(ScreenType::GAME)->activeSelf());
  }

  MainGameManager& board() { return *player.board; }
  void Tap(const engine::Object* object) {
    player.run.driver.Tap(object->transform().position().xy());
  }
  void TapSwapButton() { Tap(&board().swapButtonSR->object()); }
  // Two dots of different colours: the first dot of the board and the first unlike it.
  std::pair<CircleElement*, CircleElement*> UnlikeDots() {
    CircleElement* first = player.Dot({1, 1});
    // The loops leave out the outermost rows and columns of the board's grid; the dots in play
    // start at {1, 1}.
    for (int r = 1; r < board().row - 1; ++r)
      for (int c = 1; c < board().column - 1; ++c)
        if (player.Dot({r, c})->colorCode != first->colorCode) return {first, player.Dot({r, c})};
    // On a board of a single colour both results are the same dot.
    return {first, first};
  }
  // The swap button comes first, as it is what makes the next two taps choose dots. Dots of unlike
  // colours make the swap change the board.
  void Swap() {
    TapSwapButton();
    const auto [a, b] = UnlikeDots();
    Tap(&a->object());
    Tap(&b->object());
    player.run.driver.Step(40);
  }
  // Frames, with real time let pass for the advertisement network, until `done` or ten seconds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      player.run.driver.Step();
    }
    return true;
  }

  // The folder is declared before the player, so it exists when the player is built from its path
  // and is removed only after the player is gone.
  testing_support::TempDir data;
  Player player{data.path()};
};

TEST_F(JokersOnTheGameScreen, AWatchedVideoInThePopupGivesTheJokerThatTheNextSwapSpends) {
  UserManager& profile = *UserManager::Instance();
  ASSERT_EQ(profile.GetUserJokerAmount(), 3);
  for (int left : {2, 1, 0}) {
    Swap();
    // A swap that solved the level would start building the next one and block input, which would
    // spoil the counts that follow.
    ASSERT_TRUE(CustomInputManager::Instance()->allowInput) << "a swap solved the level";
    EXPECT_EQ(board().jokerAmountText->text, std::to_string(left));
  }
  // Each swap counts as a move, so three jokers make three moves.
  EXPECT_EQ(board().moveCount(), 3);

  // With no joker left, the same button opens the popup instead of starting a swap.
  TapSwapButton();
  ASSERT_TRUE(board().jokerStorePopup->activeInHierarchy());
  // The time is read with the popup open and must be exactly the same after the wait for the
  // video, however many frames that took.
  const float paused = board().timePassed();
  RewardedJokerAdButtonHandler& row = *board().rewardJokerRow;
  ASSERT_TRUE(StepUntil([&] { return row.buttonPhase == ButtonPhase::ACTIVE; })) << "the video loads";
  EXPECT_EQ(board().timePassed(), paused);

  Tap(&row.object());
  HouseAdvert& advert = *player.run.driver.runtime().scenes().front()->FindAll<HouseAdvert>().front();
  ASSERT_TRUE(advert.panel->activeSelf()) << "the house advert covers the game";
  EXPECT_FALSE(advert.closeButton->activeSelf()) << "until the video has run";
  // The advert stops game time by setting the time scale to 0; the close button is expected only
  // after the frames stepped below.
  ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale == 0; }));
  player.run.driver.Step(320);
  ASSERT_TRUE(advert.closeButton->activeSelf());
  Tap(advert.closeButton);
  // The joker arrives some frames after the advert is closed, so the amount is waited for rather
  // than read at once.
  ASSERT_TRUE(StepUntil([&] { return profile.GetUserJokerAmount() == 1; }));
  EXPECT_EQ(board().jokerAmountText->text, "1") << "shown at once";
  ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale == 1; }));
  EXPECT_FALSE(advert.panel->activeSelf());

  Tap(board().jokerStorePopup->FindChild("Card")->FindChild("Close"));
  player.run.driver.Step(40);
  EXPECT_FALSE(board().jokerStorePopup->activeInHierarchy());
  EXPECT_GT(board().timePassed(), paused) << "the clock runs again";
  // The earned joker is spent like the first three: the amount returns to 0 and the moves go from
  // 3 to 4.
  Swap();
  EXPECT_EQ(profile.GetUserJokerAmount(), 0);
  EXPECT_EQ(board().moveCount(), 4);
}

}  // namespace
}  // namespace lumevard
