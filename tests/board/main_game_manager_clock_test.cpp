/*
 * Tests the level clock inside a whole board scene: the digits on screen, the count by scaled
 * frame time, and the joker hint that the clock sets off. Where the clock has to run, a test opens
 * the level and steps 100 frames first, by which time it has started.
 */
#include <gtest/gtest.h>

#include "board/swap_mini_popup_animator.h"
#include "board_scene.h"
#include "engine/time.h"

namespace lumevard::board_test {
namespace {

constexpr const char* k3x3 = "0|3x3|111111111|1_2:0|123456789";

// The five digit texts as the screen shows them, minutes' tens first.
std::string ShownDigits(const MainGameManager& board) {
  std::string digits;
  // Index 4 holds the tens of minutes and index 0 the tenths, so the array is read downwards.
  for (int k = 4; k >= 0; --k) digits += board.timerTextsArray[static_cast<std::size_t>(k)]->text;
  return digits;
}

TEST(LevelClockScene, ShowsMinutesSecondsAndTenthsInItsFiveDigits) {
  BoardScene s({Level(k3x3)}, 360, 640);
  s.Start();
  ASSERT_TRUE(s.Open(0));
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{0, "00000"}, {65.37f, "01053"}, {599.95f, "09599"}, {3599.999f, "59599"}, {5000, "59599"}};
  for (const Case& c : cases) {
    s.board->SetTimePassed(c.seconds);
    EXPECT_EQ(ShownDigits(*s.board), c.shown) << c.seconds;
  }
  s.board->SetMoveCount(12);
  EXPECT_EQ(s.board->movesText->text, "12");
}

TEST(LevelClockScene, RunsOnScaledTimeAndStopsAtItsCap) {
  BoardScene s({Level(k3x3)}, 360, 640);
  s.Start();
  ASSERT_TRUE(s.Open(0));
  s.driver.Step(100);
  ASSERT_TRUE(s.board->timeStarted);
  const float before = s.board->timePassed();
  // 30 frames of 1/60 s make the 0.5 s expected below.
  s.driver.Step(30);
  EXPECT_NEAR(s.board->timePassed(), before + 0.5f, 1e-3f);

  engine::Time::timeScale = 0;  // an advertisement covers the screen
  s.driver.Step(30);
  EXPECT_NEAR(s.board->timePassed(), before + 0.5f, 1e-3f);
  // The scale belongs to the whole engine, so it must be back at 1 for the clock to reach its cap
  // below.
  engine::Time::timeScale = 1;

  // About 0.1 s below the cap, while 30 frames would add 0.5 s.
  s.board->SetTimePassed(3599.9f);
  s.driver.Step(30);
  EXPECT_FLOAT_EQ(s.board->timePassed(), 3599.999f);
  EXPECT_EQ(ShownDigits(*s.board), "59599");
}

TEST(LevelClockScene, PopsTheJokerHintUpOnceAfterTwoAndAHalfSecondsACell) {
  BoardScene s({Level(k3x3)}, 360, 640, /*withProfile=*/true);
  s.Start();
  s.profile->showJokerMiniPopup = true;  // the player has never swapped
  ASSERT_TRUE(s.Open(0));
  s.driver.Step(100);
  engine::Object& hint = s.board->swapPopupAnimator->object();
  // Nine cells * 2.5 s put the hint at 22.5 s, about 12 frames from here.
  s.board->SetTimePassed(22.3f);
  while (!hint.activeSelf()) {
    s.driver.Step();
    // Ends the test if the hint does not come, as the loop would otherwise run on.
    ASSERT_LT(s.board->timePassed(), 23.f);
  }
  EXPECT_GE(s.board->timePassed(), 22.5f);
  EXPECT_LT(s.board->timePassed(), 22.5f + 1.f / 60 + 1e-3f);
  s.board->swapPopupAnimator->StopAnim();
  // Two seconds more, with the clock already past 22.5 s, must not bring the hint back.
  s.driver.Step(120);
  EXPECT_FALSE(hint.activeSelf()) << "once a level";

  // A player who has swapped once sees it no more.
  s.profile->showJokerMiniPopup = false;
  ASSERT_TRUE(s.Open(0));
  s.driver.Step(100);
  s.board->SetTimePassed(30);
  s.driver.Step(5);
  EXPECT_FALSE(hint.activeSelf());
}

}  // namespace
}  // namespace lumevard::board_test
