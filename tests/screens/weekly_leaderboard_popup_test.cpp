/*
 * Plays the weekly leaderboard popup against a cloud filled beforehand. SetUp stores the weeks and
 * their times and then starts the game; the test signs in, opens the weekly screen and its popup,
 * switches between this week and last week, and closes it. Results arrive some frames after a tap,
 * so the test waits for each panel to appear and checks in between what is shown meanwhile.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "cloud_scene.h"

namespace lumevard {
namespace {

using screens_testing::Clock;
using CloudValue = platform::CloudValue;
using screens_testing::kCloudStart;
using screens_testing::kWeeklyHeart;
using screens_testing::kWeekMs;

// The game on a cloud whose last week "W1" ended yesterday, won by Bo, and whose running week
// "W2" holds two players' times.
class WeeklyLeaderboardPopup : public screens_testing::CloudScene {
 protected:
  // The cloud is filled before StartGame, so the game finds both weeks from its first request on.
  void SetUp() override {
    CloudScene::SetUp();
    Put("Weekly/Sp", CloudValue{{"W1", {{"d", kWeeklyHeart}, {"r", "TH003"}, {"ts", kCloudStart - 86'400'000}}},
                                {"W2", {{"d", kWeeklyHeart}, {"r", "TH004"}, {"ts", kCloudStart + kWeekMs}}}});
    Put("Weekly/Leaderboards/W1/w", CloudValue{{"id", "bo"}, {"n", "Bo"}, {"t", 47012}, {"r", "TH003"}});
    // The slower time is stored first, so the expected order below shows that the popup sorts by
    // time.
    Put("Weekly/Leaderboards/W2/s", CloudValue::array({{{"id", "cy"}, {"n", "Cy"}, {"t", 52001}},
                                                       {{"id", "dee"}, {"n", "\u674e\u767d"}, {"t", 41250}}}));
    StartGame(450, 800);
  }
  bool StepUntil(const std::function<bool()>& done) { return screens_testing::StepUntil(run->driver, done); }
  static engine::Object* Below(engine::Object& in, const std::string& name) { return screens_testing::Below(in, name); }
  // Steps a single frame unless told otherwise, so a state that lasts briefly, such as the loading
  // sign, can still be seen after the tap.
  void Tap(engine::Object* within, const std::string& name, int frames = 1) {
    screens_testing::TapNamed(run->driver, within, name, frames);
  }
};

TEST_F(WeeklyLeaderboardPopup, ThePlayerSeesThisWeeksTimesAndLastWeeksWinner) {
  SignIn();
  Tap(sh->ScreenObject(ScreenType::HOME), "Weekly Challenge Button");
  // The active screen alone is not enough; the test also waits for the countdown to run before it
  // opens the popup.
  ASSERT_TRUE(StepUntil([&] { return sh->ScreenObject(ScreenType::WEEKLY_LEVEL)->activeSelf() && levels->isTimeTicking; }));
  run->driver.Step(60);
  Tap(sh->ScreenObject(ScreenType::WEEKLY_LEVEL), "Weekly Leaderboard Button");
  ASSERT_TRUE(levels->weeklyLeaderboardPanel->activeSelf());
  EXPECT_TRUE(levels->weeklyLeaderboardLoading->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return levels->weeklyLeaderboardScroller->object().activeSelf(); }));
  EXPECT_FALSE(levels->weeklyLeaderboardLoading->activeSelf());
  // Times are stored in milliseconds: 41250 shows as 00, 41 and 250, and ranks above 52001.
  EXPECT_EQ(screens_testing::ShownRows(*levels->weeklyLeaderboardScroller),
            (std::vector<std::string>{"1. \u674e\u767d | " + Clock("00", "41", "250"), "2. Cy | " + Clock("00", "52", "001")}));

  Tap(levels->weeklyLeaderboardPanel, "Last Week Toggle");
  // This week's list has to go right after the tap, before last week's winner is shown.
  EXPECT_FALSE(levels->weeklyLeaderboardScroller->object().activeSelf());
  ASSERT_TRUE(StepUntil([&] { return levels->weeklyLastWeekPanel->activeSelf(); }));
  EXPECT_FALSE(levels->weeklyLeaderboardScroller->object().activeSelf()) << "never both";
  EXPECT_EQ(levels->lastWeekWinnerNameTextMesh->text, "Bo");
  EXPECT_EQ(levels->lastWeekWinnerTimeTextMesh->text, Clock("00", "47", "012"));

  Tap(levels->weeklyLeaderboardPanel, "This Week Toggle");
  EXPECT_FALSE(levels->weeklyLastWeekPanel->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return levels->weeklyLeaderboardScroller->object().activeSelf(); }));
  // The order was checked above; here it matters that coming back shows two rows again and does
  // not add them to the earlier ones.
  EXPECT_EQ(screens_testing::ShownRows(*levels->weeklyLeaderboardScroller).size(), 2u);
  // The popup gets 60 frames to close before it is checked.
  Tap(levels->weeklyLeaderboardPanel, "Close Button", 60);
  EXPECT_FALSE(levels->weeklyLeaderboardPanel->activeSelf());
}

}  // namespace
}  // namespace lumevard
