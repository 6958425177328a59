/*
 * Saves challenge results through SaveLevelData and compares what reaches the fake cloud: the
 * player's record under Users and the moves and times boards of the level under Leaderboards.
 * Settle stands between each save and the reads of the store, so that the writes are done before
 * they are compared. Expected values are built as CloudValue and passed through Plain to match
 * what Stored returns. The cases cover a signed-in player, a guest, and boards that others have
 * filled.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cloud_profile_test.h"

namespace {

using cloud_testing::DrainUntil;
using lumevard::GameData;
using lumevard::UserManager;
using platform::CloudValue;
using profile_testing::GameRun;
using profile_testing::Plain;
using profile_testing::Level;

constexpr int kChallenge = 1;

// The name comes from the id, so even the player's own seeded row is called "Player " plus the
// uid. A row written by the game says "Ada" instead, which shows whether a row was replaced.
CloudValue Entry(const std::string& id, const char* valueKey, std::int64_t value) {
  return CloudValue{{"id", id}, {"n", "Player " + id}, {valueKey, value}};
}

class ResultsInTheCloudTest : public profile_testing::CloudProfileTest {
 protected:
  // Waits for the answer before returning, so the references the callback captured are still valid
  // when it runs. If no answer comes, the expectation fails and an empty list is returned instead
  // of reading an empty optional.
  std::vector<UserManager::TimeLeaderboardElement> TimeBoard(const std::string& levelId, std::string* answeredUid) {
    std::optional<std::vector<UserManager::TimeLeaderboardElement>> rows;
    um().GetTimeLeaderboard(levelId, [&](const auto& timeList, const std::string& id) {
      rows = timeList;
      *answeredUid = id;
    });
    EXPECT_TRUE(DrainUntil([&] { return rows.has_value(); }));
    return rows.value_or(std::vector<UserManager::TimeLeaderboardElement>{});
  }
};

TEST_F(ResultsInTheCloudTest, ASignedInPlayersResultReachesTheRecordAndBothBoardsAndOnlyImprovementsFollow) {
  SignIn("ada@example.org");
  const GameData level = Level("L004", 0);
  // 12.3456 seconds are 12345.6 milliseconds; the 12346 expected in the cloud shows that the value
  // is rounded and not cut off.
  um().SaveLevelData(kChallenge, level, 0, 17, 12.3456f);
  EXPECT_TRUE(um().levelSaved);
  ASSERT_NE(um().GetLevelInfo("L004"), nullptr);
  EXPECT_EQ(um().autoDB->Count("from LevelInfo"), 1);
  Settle();

  const nlohmann::json record = Stored("Users/" + uid);
  // The text joins the linear and the diagonal unlocked index. Finishing index 0 of the linear
  // pack takes it from "0,0" to "1,0".
  EXPECT_EQ(record["lc"], "1,0");
  EXPECT_EQ(record["Levels"]["L004"], Plain({{"lt", 0}, {"m", 17}, {"t", 12346}}));
  const CloudValue me = CloudValue{{"id", uid}, {"n", "Ada"}};
  CloudValue moves = me, times = me;
  moves["m"] = 17;
  times["t"] = 12346;
  EXPECT_EQ(Stored("Leaderboards/L004"), Plain({{"m", CloudValue::array({moves})}, {"t", CloudValue::array({times})}}));

  // A worse result, and one that is no new level, change nothing in the cloud.
  um().SaveLevelData(kChallenge, level, 0, 20, 15.f);
  Settle();
  // The whole record is compared, so an added or changed field fails as well as a changed result.
  EXPECT_EQ(Stored("Users/" + uid), record);
  EXPECT_EQ(Stored("Leaderboards/L004/m"), Plain(CloudValue::array({moves})));
  EXPECT_EQ(Stored("Leaderboards/L004/t"), Plain(CloudValue::array({times})));

  // Better in time only: only the time moves, in the record and on its board.
  um().SaveLevelData(kChallenge, level, 0, 25, 10.f);
  Settle();
  // The moves stay at 17 although this save brought 25, because each best value is kept by itself.
  EXPECT_EQ(Stored("Users/" + uid + "/Levels/L004"), Plain({{"lt", 0}, {"m", 17}, {"t", 10000}}));
  EXPECT_EQ(Stored("Leaderboards/L004/m"), Plain(CloudValue::array({moves})));
  times["t"] = 10000;
  EXPECT_EQ(Stored("Leaderboards/L004/t"), Plain(CloudValue::array({times})));

  std::string answeredUid;
  const auto rows = TimeBoard("L004", &answeredUid);
  EXPECT_EQ(answeredUid, uid);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, uid);
  EXPECT_EQ(rows[0].name, "Ada");
  EXPECT_EQ(rows[0].timeValue, 10.f);
  std::optional<std::vector<UserManager::MoveLeaderboardElement>> moveRows;
  um().GetMoveLeaderboard("L004", [&](const auto& moveList, const std::string&) { moveRows = moveList; });
  ASSERT_TRUE(DrainUntil([&] { return moveRows.has_value(); }));
  ASSERT_EQ(moveRows->size(), 1u);
  EXPECT_EQ(moveRows->at(0).moveValue, 17);
}

TEST_F(ResultsInTheCloudTest, AGuestsResultStaysOnTheDevice) {
  um().SaveLevelData(kChallenge, Level("L004", 0), 0, 17, 12.5f);
  EXPECT_TRUE(um().levelSaved);
  EXPECT_EQ(um().autoDB->Count("from LevelInfo"), 1);
  // Index 0 was the newest open level, so a guest's result opens the next one too.
  EXPECT_EQ(um().GetLinearUnlockedIndex(), 1);
  Settle();
  EXPECT_TRUE(Stored("Users").is_null());
  EXPECT_TRUE(Stored("Leaderboards").is_null());
}

// Boards other players filled: the service's rules take what the game writes.
TEST_F(ResultsInTheCloudTest, FullBoardsOfOthersTakeAGoodEnoughResultAndKeepTheOwnBetterOne) {
  SignIn("ada@example.org");
  CloudValue full = CloudValue::array();
  // Rows 3 and 10 tie for worst at 40000 ms; the others lie between 30000 and 29976.
  for (int i = 0; i < 25; ++i) full.push_back(Entry("o" + std::to_string(i), "t", i == 3 || i == 10 ? 40000 : 30000 - i));
  Store("Leaderboards/L007/t", full);
  // From another device the player holds a better moves entry than this device knows of.
  const CloudValue moves = CloudValue::array({Entry("o1", "m", 30), Entry(uid, "m", 9), Entry("o2", "m", 50)});
  Store("Leaderboards/L007/m", moves);

  // 39.5 seconds beat the two rows at 40 seconds, while 12 moves lose to the player's own 9 on the
  // board. This device holds no result for L007, so only the comparison with the board can keep
  // the 12 out.
  um().SaveLevelData(kChallenge, Level("L007", 0), 6, 12, 39.5f);
  Settle();
  EXPECT_EQ(Stored("Leaderboards/L007/m"), Plain(moves)) << "the own better entry stays";
  CloudValue expected = full;
  // A full board stays at 25 rows: one goes and the new one is added at the end. The stored list
  // is therefore not in order of time, and the order checked further down belongs to the answer.
  expected.erase(3);  // the first of the two worst
  expected.push_back(CloudValue{{"id", uid}, {"n", "Ada"}, {"t", 39500}});
  EXPECT_EQ(Stored("Leaderboards/L007/t"), Plain(expected));

  std::string answeredUid;
  const auto rows = TimeBoard("L007", &answeredUid);
  ASSERT_EQ(rows.size(), 25u);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].timeValue, rows[i].timeValue) << "best first";
  // The tied row that was not removed is now the slowest at 40 seconds, with the player's 39.5
  // just ahead of it.
  EXPECT_EQ(rows.back().id, "o10");
  EXPECT_EQ(rows[rows.size() - 2].id, uid);
}

}  // namespace
