/*
 * Feeds answers straight into the level manager's response methods, steps the frame driver until
 * the rows are due, then reads the shown rows back as text. SetUp leaves each test with the popup
 * already open, so a test starts from an empty board. Between them the tests cover the player's
 * own row, the switch between this week and last week, and weekly answers that come while a
 * level's board is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/weekly_game_data.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "presentation/lumevard_localization.h"
#include "presentation/settings_manager.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "screens/simple_scroller.h"
#include "support/temp_dir.h"
#include "leaderboard_scene.h"

namespace lumevard {
namespace {

using screens_testing::Clock;
using TimeList = std::vector<UserManager::TimeLeaderboardElement>;

// Times start at 20 seconds and grow by one per player: P0 has 20, P1 has 21 and P24 has 44, which
// the expected rows below rely on.
TimeList Others(int count) { return screens_testing::Others(count, 20); }

// The weekly leaderboard popup of the real game scene, opened by a signed-in player on the
// weekly screen of a running week. The game has no cloud: every board answers empty at once.
class WeeklyLeaderboard : public screens_testing::SignedInScene {
 protected:
  void SetUp() override {
    SignedInScene::SetUp();
    // Set before the screen changes, so that the weekly screen opens on this week. The id "W7" is
    // also the key under which the first test stores the player's best.
    profile->weeklyGameData = std::make_shared<WeeklyGameData>("W7", "", "TH004", 4102444800000);
    sh->ChangeScreen(ScreenType::HOME, ScreenType::WEEKLY_LEVEL);
    run.driver.Step(90);
    levels->WeeklyLeaderboardButtonClicked();
    run.driver.Step(90);
  }
  // A row reads "1. P0 | time", with " *" at the end of the player's own.
  std::vector<std::string> Rows() { return screens_testing::ShownRows(*levels->weeklyLeaderboardScroller); }
  bool WinnerShown() { return levels->weeklyLastWeekPanel->activeSelf(); }
  bool Loading() { return levels->weeklyLeaderboardLoading->activeSelf(); }
};

TEST_F(WeeklyLeaderboard, ThisWeeksTimesFillTheRowsWithThePlayersOwnWeeklyBestUnderAFullBoard) {
  ASSERT_TRUE(levels->weeklyLeaderboardPanel->activeSelf());
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(WinnerShown());

  // The player is in this answer, so the row keeps its rank, shows "you" for the name "Me", and no
  // extra row is added. 31.25 seconds reads as 31 and 250 thousandths.
  levels->WeeklyTimeLeaderboardResponse({{"uid-0", "P0", 20}, {kMe, "Me", 31.25f}}, kMe);
  run.driver.Step(70);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1. P0 | " + Clock("00", "20", "000"), "2. you | " + Clock("00", "31", "250") + " *"}));

  // None of the 25 others is the player, so the stored best follows them as a 26th row without a
  // rank: 75.5 seconds is 1 minute, 15 seconds and 500 thousandths.
  profile->userData.weeklyLevelInfosDict["W7"] = {"W7", 0, 0, 75.5f};
  levels->WeeklyTimeLeaderboardResponse(Others(25), kMe);
  run.driver.Step(70);
  const std::vector<std::string> rows = Rows();
  // An assertion that ends the test, since the next lines index up to rows[25].
  ASSERT_EQ(rows.size(), 26u);
  EXPECT_EQ(rows[24], "25. P24 | " + Clock("00", "44", "000"));
  EXPECT_EQ(rows[25], LumevardLocalization::Text(0, "you") + " | " + Clock("01", "15", "500") + " *");
}

TEST_F(WeeklyLeaderboard, LastWeekShowsItsWinnerInTheListsPlaceAndALateAnswerNeverShowsBoth) {
  levels->WeeklyTimeLeaderboardResponse(Others(3), kMe);
  run.driver.Step(30);
  levels->LastWeekToggleClicked();  // before this week's rows were due
  run.driver.Step(70);
  EXPECT_TRUE(Rows().empty()) << "this week's rows stay hidden";
  EXPECT_TRUE(WinnerShown());
  EXPECT_FALSE(Loading());
  EXPECT_EQ(levels->lastWeekWinnerNameTextMesh->text, LumevardLocalization::Text(0, "notAvailable")) << "no cloud, no winner";
  EXPECT_EQ(levels->lastWeekWinnerTimeTextMesh->text, Clock("00", "00", "000"));

  levels->WeeklyTimeLeaderboardResponse(Others(2), kMe);  // this week's times, late
  run.driver.Step(70);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(WinnerShown());

  levels->WeeklyLastWeekResponse(UserManager::LastWeekWinner{"uid-w", "\u674e\u767d", 47.012f, "TH004"}, "W6");
  run.driver.Step(70);
  EXPECT_EQ(levels->lastWeekWinnerNameTextMesh->text, "\u674e\u767d");
  EXPECT_EQ(levels->lastWeekWinnerTimeTextMesh->text, Clock("00", "47", "012"));

  // Two rows must come back, from the later Others(2), and not the three of the first answer.
  levels->ThisWeekToggleClicked();
  levels->WeeklyLastWeekResponse(std::nullopt, "");  // last week's answer, late
  run.driver.Step(70);
  EXPECT_FALSE(WinnerShown());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1. P0 | " + Clock("00", "20", "000"), "2. P1 | " + Clock("00", "21", "000")}))
      << "the latest of this week's answers, kept";
}

TEST_F(WeeklyLeaderboard, TheWeeklyBoardKeepsItsOwnAnswersApartFromTheLevelBoards) {
  SettingsManager::Instance()->ChangePlaymode(1);
  levels->WeeklyTimeLeaderboardResponse(Others(2), kMe);
  levels->WeeklyLeaderboardPopupCloseClicked();
  run.driver.Step(60);
  EXPECT_FALSE(levels->weeklyLeaderboardPanel->activeSelf());

  levels->LevelTypeSelected(0);
  sh->ChangeScreen(ScreenType::WEEKLY_LEVEL, ScreenType::HOME);
  run.driver.Step(90);
  sh->ChangeScreen(ScreenType::HOME, ScreenType::LEVEL);
  run.driver.Step(90);
  ASSERT_TRUE(sh->ScreenObject(ScreenType::LEVEL)->activeSelf());
  levels->LevelLeaderboardButtonClicked();
  run.driver.Step(10);
  ASSERT_TRUE(levels->leaderboardPanel->activeInHierarchy());
  levels->TimeLeaderboardResponse({{"uid-x", "X", 9}}, kMe);
  // Were this kept with the level's answers, the list below would hold four rows in place of X
  // alone.
  levels->WeeklyTimeLeaderboardResponse(Others(4), kMe);  // a weekly answer that comes after the player left
  levels->MoveToggleClicked();
  levels->TimeToggleClicked();
  run.driver.Step(70);
  engine::Object& content = *levels->leaderboardScroller->content;
  ASSERT_EQ(content.childCount(), 1);
  EXPECT_EQ(content.child(0)->transform().GetChild(0)->object().GetComponent<engine::TextMesh>()->text, "1. X");
}

}  // namespace
}  // namespace lumevard
