#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "platform/cloud_fixture.h"
#include "profile/user_manager.h"
#include "profile_game_run.h"

namespace {

using cloud_testing::DrainUntil;
using lumevard::GameData;
using lumevard::UserManager;
using platform::CloudValue;
using profile_testing::GameRun;
using profile_testing::Level;

constexpr int kChallenge = 1;

// Key order aside, as the service keeps its children sorted.
nlohmann::json Plain(const CloudValue& value) { return nlohmann::json::parse(value.dump()); }

CloudValue Entry(const std::string& id, const char* valueKey, std::int64_t value) {
  return CloudValue{{"id", id}, {"n", "Player " + id}, {valueKey, value}};
}

// The game with its own cloud service on a free loopback port, as it runs by default.
class ResultsInTheCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Clear();
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      std::lock_guard lock(logMutex);
      if (level != engine::LogLevel::DEBUG && level != engine::LogLevel::INFO) complaints.emplace_back(line);
    });
    cloud::ServiceOptions options;
    options.dataDir = dir / "service";
    options.threads = 8;
    options.passwordIterations = 1000;
    std::string error;
    const int port = service.Start(options, &error);
    ASSERT_NE(port, 0) << error;
    cloud = std::make_unique<platform::Cloud>(
        platform::CloudOptions{"http://127.0.0.1:" + std::to_string(port), "", dir.path(), {}});
    run = std::make_unique<GameRun>(dir.path());
  }
  void TearDown() override {
    run.reset();
    cloud.reset();  // its connection closes before the service waits for it
    engine::MainThread::Drain();
    service.Stop();
    engine::Prefs::Close();
    engine::Log::SetSink({});
    EXPECT_TRUE(complaints.empty()) << complaints.front();
  }

  UserManager& um() { return *run->userManager; }

  // Signs the player in through the Google stand-in and hands the account to the profile.
  void SignIn(const std::string& email) {
    bool done = false;
    cloud->googleSignIn().Configure({"web", true, true, false});
    cloud->googleSignIn().SignIn(email, "pw", "Ada", [&](const platform::GoogleSignInAnswer& google) {
      ASSERT_TRUE(google.IsCompleted()) << google.error;
      cloud->auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                         [&](const platform::SignInAnswer&) { done = true; });
    });
    ASSERT_TRUE(DrainUntil([&] { return done; }));
    ASSERT_TRUE(cloud->auth().currentUser());
    um().user = cloud->auth().currentUser();
    um().userData.userType = lumevard::UserType::GOOGLE_PLUS;
    uid = um().user->userId;
  }

  // The client answers in the order it was asked, so once a read made now is answered, every
  // write the game started before it has landed.
  void Settle() {
    bool answered = false;
    cloud->database().GetReference("GlobalSettings").GetValueAsync([&](const platform::SnapshotAnswer&) { answered = true; });
    ASSERT_TRUE(DrainUntil([&] { return answered; }));
  }

  // What the service holds, seen by its administrator.
  nlohmann::json Stored(const std::string& path) {
    const cloud::Answer answer = service.database()->Get(path, std::nullopt, cloud::Caller{"", true});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return nlohmann::json::parse(answer.body);
  }
  void Store(const std::string& path, const CloudValue& value) {
    const cloud::Answer answer = service.database()->Put(path, value.dump(), std::nullopt, cloud::Caller{"", true});
    ASSERT_EQ(answer.status, 200) << answer.body;
  }

  std::vector<UserManager::TimeLeaderboardElement> TimeBoard(const std::string& levelId, std::string* answeredUid) {
    std::optional<std::vector<UserManager::TimeLeaderboardElement>> rows;
    um().GetTimeLeaderboard(levelId, [&](const auto& timeList, const std::string& id) {
      rows = timeList;
      *answeredUid = id;
    });
    EXPECT_TRUE(DrainUntil([&] { return rows.has_value(); }));
    return rows.value_or(std::vector<UserManager::TimeLeaderboardElement>{});
  }

  testing_support::TempDir dir;
  cloud::Service service;
  std::unique_ptr<platform::Cloud> cloud;
  std::unique_ptr<GameRun> run;
  std::string uid;
  std::mutex logMutex;
  std::vector<std::string> complaints;
};

TEST_F(ResultsInTheCloudTest, ASignedInPlayersResultReachesTheRecordAndBothBoardsAndOnlyImprovementsFollow) {
  SignIn("ada@example.org");
  const GameData level = Level("L004", 0);
  um().SaveLevelData(kChallenge, level, 0, 17, 12.3456f);
  EXPECT_TRUE(um().levelSaved);
  ASSERT_NE(um().GetLevelInfo("L004"), nullptr);
  EXPECT_EQ(um().autoDB->Count("from LevelInfo"), 1);
  Settle();

  const nlohmann::json record = Stored("Users/" + uid);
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
  EXPECT_EQ(Stored("Users/" + uid), record);
  EXPECT_EQ(Stored("Leaderboards/L004/m"), Plain(CloudValue::array({moves})));
  EXPECT_EQ(Stored("Leaderboards/L004/t"), Plain(CloudValue::array({times})));

  // Better in time only: only the time moves, in the record and on its board.
  um().SaveLevelData(kChallenge, level, 0, 25, 10.f);
  Settle();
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
  EXPECT_EQ(um().GetLinearUnlockedIndex(), 1);
  Settle();
  EXPECT_TRUE(Stored("Users").is_null());
  EXPECT_TRUE(Stored("Leaderboards").is_null());
}

// Boards other players filled: the service's rules take what the game writes.
TEST_F(ResultsInTheCloudTest, FullBoardsOfOthersTakeAGoodEnoughResultAndKeepTheOwnBetterOne) {
  SignIn("ada@example.org");
  CloudValue full = CloudValue::array();
  for (int i = 0; i < 25; ++i) full.push_back(Entry("o" + std::to_string(i), "t", i == 3 || i == 10 ? 40000 : 30000 - i));
  Store("Leaderboards/L007/t", full);
  // From another device the player holds a better moves entry than this device knows of.
  const CloudValue moves = CloudValue::array({Entry("o1", "m", 30), Entry(uid, "m", 9), Entry("o2", "m", 50)});
  Store("Leaderboards/L007/m", moves);

  um().SaveLevelData(kChallenge, Level("L007", 0), 6, 12, 39.5f);
  Settle();
  EXPECT_EQ(Stored("Leaderboards/L007/m"), Plain(moves)) << "the own better entry stays";
  CloudValue expected = full;
  expected.erase(3);  // the first of the two worst
  expected.push_back(CloudValue{{"id", uid}, {"n", "Ada"}, {"t", 39500}});
  EXPECT_EQ(Stored("Leaderboards/L007/t"), Plain(expected));

  std::string answeredUid;
  const auto rows = TimeBoard("L007", &answeredUid);
  ASSERT_EQ(rows.size(), 25u);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].timeValue, rows[i].timeValue) << "best first";
  EXPECT_EQ(rows.back().id, "o10");
  EXPECT_EQ(rows[rows.size() - 2].id, uid);
}

}  // namespace
