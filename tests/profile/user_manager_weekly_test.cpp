/*
 * Plays the weekly game against a fake cloud whose clock the test moves: which week runs, which
 * one ended last, when a result counts and who gets the prize. ScheduleTwoWeeks has to come first,
 * because ClockAtDue counts from the due time it sets. A save also needs a week loaded through
 * Shape, since SaveWeeklyLevelData is given nothing but a time. Shape and LastWeek turn callback
 * answers into return values, and Save waits for its answer and then for the writes, so the store
 * can be read right after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cloud_profile_test.h"
#include "engine/prefs.h"

namespace {

using cloud_testing::DrainUntil;
using lumevard::UserManager;
using lumevard::WeeklyGameData;
using platform::CloudValue;
using profile_testing::Plain;

constexpr const char* kHeart =
    "0|5x5|0101010101100010101000100|3_1:0,1_4:0,4_2:0,2_5:0,5_7:0,7_9:0,9_10:0,10_8:0,8_6:0,6_3:0|"
    "0100110101010100100000110";
// 604,800,000 milliseconds; the LL suffix makes the whole product 64 bits wide.
constexpr std::int64_t kWeekMs = 7LL * 24 * 3600 * 1000;

class WeeklyServiceTest : public profile_testing::CloudProfileTest {
 protected:
  // Two weeks: "W1" due a minute from now, "W2" a week after it; the prize of W1 is no preset.
  void ScheduleTwoWeeks() {
    // Based on the cloud's clock and not on the device's, because the due times are compared with
    // the former.
    due1 = CloudNow() + 60000;
    Store("Weekly/Sp", CloudValue{{"W1", {{"d", kHeart}, {"r", "TH099"}, {"ts", due1}}},
                                  {"W2", {{"d", kHeart}, {"r", "TH002"}, {"ts", due1 + kWeekMs}}}});
  }
  // The cloud's clock at `offsetFromDue` ms from W1's due time.
  void ClockAtDue(std::int64_t offsetFromDue) { cloudClockMs = due1 + offsetFromDue; }

  // Needs a signed-in player, as a guest's request is never answered. A missing answer returns
  // null and 0, the same pair as when no week is running, so only the failed expectation tells the
  // two apart.
  std::pair<std::shared_ptr<WeeklyGameData>, std::int64_t> Shape() {
    std::optional<std::pair<std::shared_ptr<WeeklyGameData>, std::int64_t>> answer;
    um().GetWeeklyShape([&](std::shared_ptr<WeeklyGameData> week, std::int64_t time) { answer.emplace(week, time); });
    EXPECT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::make_pair(nullptr, 0));
  }
  // The winner and the week id are separate because a week can have ended without a winner. An
  // empty id means that no week has ended yet.
  std::pair<std::optional<UserManager::LastWeekWinner>, std::string> LastWeek() {
    std::optional<std::pair<std::optional<UserManager::LastWeekWinner>, std::string>> answer;
    um().GetLastWeekWinner([&](const auto& winner, const std::string& weekId) { answer.emplace(winner, weekId); });
    EXPECT_TRUE(DrainUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::make_pair(std::nullopt, std::string()));
  }
  void Save(float seconds) {
    // The number has to be taken before the save, since the wait below asks whether the save with
    // this number was answered.
    const int generation = um().StartLevelSave();
    um().SaveWeeklyLevelData(seconds);
    ASSERT_TRUE(DrainUntil([&] { return um().IsLevelSaved(generation); }));
    Settle();
  }
  // Checks that there is exactly one complaint and removes it, so an expected one does not count
  // against the rest of the test. The lock guards the list against lines logged at the same time.
  void DropComplaint(const std::string& expected) {
    std::lock_guard lock(logMutex);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find(expected), std::string::npos) << complaints[0];
    complaints.clear();
  }

  std::int64_t due1 = 0;
};

TEST_F(WeeklyServiceTest, TheRunningAndTheLastWeekFollowTheCloudsClock) {
  SignIn("ada@example.org");
  ScheduleTwoWeeks();
  ClockAtDue(-1);
  auto [week, time] = Shape();
  ASSERT_TRUE(week);
  EXPECT_EQ(week->levelId, "W1");
  EXPECT_EQ(week->rewardId, "TH099");
  EXPECT_EQ(week->dueTime, due1);
  EXPECT_TRUE(week->playable);
  EXPECT_EQ(time, um().GetServerTime());
  // Asking for the week also leaves a mark in the player's record, with the same time the callback
  // was given.
  EXPECT_EQ(Stored("Users/" + uid + "/ts"), time);
  EXPECT_EQ(LastWeek().second, "");  // nothing has ended yet

  // At the due time itself the week has ended: it is last week, and the next one runs.
  ClockAtDue(0);
  std::tie(week, time) = Shape();
  ASSERT_TRUE(week);
  EXPECT_EQ(week->levelId, "W2");
  EXPECT_EQ(time, due1);
  // The winner's time is stored in milliseconds and handed out in seconds: 30500 becomes 30.5.
  Store("Weekly/Leaderboards/W1/w", CloudValue{{"id", "someone"}, {"n", "Bea"}, {"t", 30500}, {"r", "TH099"}});
  const auto [winner, weekId] = LastWeek();
  EXPECT_EQ(weekId, "W1");
  ASSERT_TRUE(winner);
  EXPECT_EQ(winner->userId, "someone");
  EXPECT_EQ(winner->name, "Bea");
  EXPECT_FLOAT_EQ(winner->timeValue, 30.5f);
  EXPECT_EQ(winner->reward, "TH099");

  // No week due after now.
  ClockAtDue(kWeekMs);
  // This is the due time of W2, which has therefore just ended, and no third week is scheduled.
  // The answer still comes, with no week and a time of 0.
  std::tie(week, time) = Shape();
  EXPECT_FALSE(week);
  EXPECT_EQ(time, 0);
}

TEST_F(WeeklyServiceTest, OnlyImprovementsBeforeTheDueTimeCountAndALateOneIsToldAsLate) {
  SignIn("ada@example.org");
  ScheduleTwoWeeks();
  ClockAtDue(-5000);
  // Loads W1 into the profile, which ties the saves below to that week and its due time.
  ASSERT_TRUE(Shape().first);

  Save(30.f);
  EXPECT_FALSE(um().weeklyResultLate);
  ASSERT_NE(um().GetWeeklyLevelInfo(), nullptr);
  EXPECT_EQ(um().GetWeeklyLevelInfo()->timeInMilliseconds, 30.f);
  EXPECT_EQ(Stored("Users/" + uid + "/Weekly/W1"), Plain({{"lt", 0}, {"t", 30000}}));
  const CloudValue mine = CloudValue{{"id", uid}, {"n", "Ada"}, {"t", 30000}};
  CloudValue leader = mine;
  leader["r"] = "TH099";
  // A first result lands in two places: as a row of the board, and as the leader, which is the
  // same row with the prize id added.
  EXPECT_EQ(Stored("Weekly/Leaderboards/W1"), Plain({{"s", CloudValue::array({mine})}, {"w", leader}}));

  // An equal and a worse time write nothing; a better one moves record, board and leader.
  const nlohmann::json board = Stored("Weekly/Leaderboards/W1");
  Save(30.f);
  Save(31.f);
  EXPECT_EQ(Stored("Users/" + uid + "/Weekly/W1/t"), 30000);
  EXPECT_EQ(Stored("Weekly/Leaderboards/W1"), board);
  Save(25.5f);
  EXPECT_EQ(Stored("Users/" + uid + "/Weekly/W1/t"), 25500);
  EXPECT_EQ(Stored("Weekly/Leaderboards/W1/w/t"), 25500);
  std::optional<std::vector<UserManager::TimeLeaderboardElement>> rows;
  um().GetWeeklyTimeLeaderboard([&](const auto& timeList, const std::string&) { rows = timeList; });
  ASSERT_TRUE(DrainUntil([&] { return rows.has_value(); }));
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_FLOAT_EQ((*rows)[0].timeValue, 25.5f);

  // At the due time the result is dropped, answered, and marked late.
  ClockAtDue(0);
  // 10 seconds would beat the 25.5 on time alone, so nothing but the due time can keep it out.
  // Memory, record and leader must all still hold 25.5.
  Save(10.f);
  EXPECT_TRUE(um().weeklyResultLate);
  EXPECT_EQ(um().GetWeeklyLevelInfo()->timeInMilliseconds, 25.5f);
  EXPECT_EQ(Stored("Users/" + uid + "/Weekly/W1/t"), 25500);
  EXPECT_EQ(Stored("Weekly/Leaderboards/W1/w/t"), 25500);
  DropComplaint("after the week W1 ended");
}

TEST_F(WeeklyServiceTest, AGuestsSaveIsAnsweredAtOnceAndItsRequestsGetNoAnswer) {
  ScheduleTwoWeeks();
  const int generation = um().StartLevelSave();
  um().SaveWeeklyLevelData(12.f);
  // Nothing is drained between the save and this check, so a guest's save has to be marked as
  // answered before the call returns.
  EXPECT_TRUE(um().IsLevelSaved(generation));
  bool answered = false;
  um().GetWeeklyShape([&](auto, std::int64_t) { answered = true; });
  um().UpdateServerTime([&](std::int64_t, bool) { answered = true; });
  um().GetLastWeekWinner([&](const auto&, const std::string&) { answered = true; });
  Settle();
  // Settle gives the requests time to finish and Drain runs what they queued for the main thread.
  // Without both, an answer still on its way would go unnoticed and the test would pass wrongly.
  engine::MainThread::Drain();
  EXPECT_FALSE(answered);
}

TEST_F(WeeklyServiceTest, TheWinnerAloneGetsThePrizeAndItsPopupOncePerWeek) {
  ScheduleTwoWeeks();
  ClockAtDue(-5000);
  std::vector<std::pair<std::string, std::string>> popups;
  // Subscribed before the first sign-in, so no popup can go by unseen.
  um().onWinnerPopup.Subscribe([&](std::string prize, std::string week) { popups.emplace_back(prize, week); });

  SignIn("bea@example.org", "Bea");
  // The next SignIn overwrites uid, so each player's id is copied for the checks that follow.
  const std::string bea = uid;
  ASSERT_TRUE(Shape().first);
  Save(40.f);
  SignIn("ada@example.org", "Ada");
  const std::string ada = uid;
  ASSERT_TRUE(Shape().first);
  // 35 seconds beat Bea's 40, so Ada takes over as leader and Bea's earlier lead must earn her
  // nothing.
  Save(35.f);
  EXPECT_EQ(Stored("Weekly/Leaderboards/W1/w/id"), ada);

  // The week ends; Bea's prize check finds Ada's win.
  ClockAtDue(10);
  SignIn("bea@example.org", "Bea");
  um().CheckWonAnyPrize();
  Settle();
  engine::MainThread::Drain();
  EXPECT_TRUE(popups.empty());
  EXPECT_FALSE(um().DoesUserHaveTheme("TH099"));
  // A path that holds nothing reads as JSON null, so this shows that no prize was written for Bea.
  EXPECT_EQ(Stored("Users/" + bea + "/Rewards"), nullptr);

  // Ada's first check on a device that never showed a winner popup ("wp" absent) shows it once.
  SignIn("ada@example.org", "Ada");
  ASSERT_FALSE(engine::Prefs::HasKey("wp"));
  // The first check shows the popup and stores W1 under "wp"; the second finds that week already
  // stored, so the list stays at one popup.
  for (int check = 0; check < 2; ++check) {
    um().CheckWonAnyPrize();
    ASSERT_TRUE(DrainUntil([&] { return um().lastWeekWinner.has_value(); }));
    Settle();
    engine::MainThread::Drain();
    // Reset so that the next round waits for a new answer and is not satisfied by this one.
    um().lastWeekWinner.reset();
  }
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], std::make_pair(std::string("TH099"), std::string("W1")));
  EXPECT_EQ(engine::Prefs::GetString("wp"), "W1");
  EXPECT_EQ(Stored("Users/" + ada + "/Rewards"), Plain({{"TH099", true}}));
  EXPECT_TRUE(um().DoesUserHaveTheme("TH099"));
  EXPECT_EQ(um().GetUserOwnedThemes().back(), "TH099");
  ASSERT_EQ(um().autoDB->Count("from ThemeInfo"), 1);
  const auto rows = platform::SelectRows<lumevard::LocalUserThemeInfo>(*um().autoDB, "from ThemeInfo");
  std::string joined;
  // Joins the ids with commas, with none before the first, to match the single text in which the
  // row keeps the whole list.
  for (const std::string& themeId : um().GetUserOwnedThemes()) joined += (joined.empty() ? "" : ",") + themeId;
  EXPECT_EQ(um().DecryptString(rows[0].thms), joined);
}

}  // namespace
