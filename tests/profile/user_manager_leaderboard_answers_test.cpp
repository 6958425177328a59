/*
 * Checks what a leaderboard read hands back to a screen when the service answers with rows, with
 * null, with an error, or not at all. Each case gives StartWith a handler; StartWith wraps it,
 * starts the fake service and only then builds the game. The case asks for a board and waits in
 * DrainUntil until the callback has filled an optional, which serves both as the result and as the
 * sign that an answer came.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud_fixture.h"
#include "profile/user_manager.h"
#include "profile_game_run.h"

namespace {

using cloud_testing::Answer;
using cloud_testing::DrainUntil;
using lumevard::UserManager;
using profile_testing::GameRun;

// The screens' answers, against a stand-in service that answers as each case needs.
class LeaderboardAnswersTest : public cloud_testing::FakeCloudTest {
 protected:
  // The profile's start-up read of the remote settings finds none; the case answers the rest.
  void StartWith(cloud_testing::FakeCloudTransport::Handler handler) {
    // Settings reads never reach the case's handler, so a handler that counts its calls counts
    // leaderboard reads only. The request list of the fake still holds them.
    Start([handler = std::move(handler)](const platform::CloudRequest& request) {
      return request.target.starts_with("/GlobalSettings") ? Answer(200, "null") : handler(request);
    });
    run = std::make_unique<GameRun>(dir / "game");
    // The user is filled in by hand instead of through a sign-in, so no sign-in requests upset the
    // exact request count. Every answer must carry this uid, even when the read fails.
    run->userManager->user = platform::User{"uid-ada", "ada@example.org", "Ada", {{"google.com"}}};
    run->userManager->userData.userType = lumevard::UserType::GOOGLE_PLUS;
  }
  void TearDown() override {
    // The game is destroyed before the preferences close and before the base class tears down its
    // part, so it does not outlive what it was built on.
    run.reset();
    engine::Prefs::Close();
    FakeCloudTest::TearDown();
  }

  struct TimeAnswer {
    std::vector<UserManager::TimeLeaderboardElement> rows;
    std::string uid;
  };
  void AskForTimes(std::optional<TimeAnswer>& answer) {
    // The callback writes through a reference, so the caller's optional has to stay alive until
    // the answer has come.
    run->userManager->GetTimeLeaderboard("L004", [&answer](const auto& timeList, const std::string& uid) {
      EXPECT_FALSE(answer.has_value()) << "one answer per request";
      answer = TimeAnswer{timeList, uid};
    });
  }

  std::unique_ptr<GameRun> run;
};

TEST_F(LeaderboardAnswersTest, RowsComeInTheServicesOrderWithTheirValuesConverted) {
  StartWith([](const platform::CloudRequest&) {
    // The entries are out of order by key (3, 0, 7) and by time. An object type that sorts its
    // keys would put "al" first, and a sort by time would put "cy" first with its missing time
    // read as 0.
    return Answer(200, R"({"3": {"id": "bo", "n": "Bo", "t": 2062, "m": 12},
                           "0": {"id": "al", "n": "Al", "t": 40000, "m": 3},
                           "7": {"id": "cy"}})");
  });
  std::optional<TimeAnswer> times;
  AskForTimes(times);
  std::optional<std::vector<UserManager::MoveLeaderboardElement>> moves;
  run->userManager->GetMoveLeaderboard("L004", [&](const auto& moveList, const std::string&) { moves = moveList; });
  ASSERT_TRUE(DrainUntil([&] { return times && moves; }));

  EXPECT_EQ(times->uid, "uid-ada");
  ASSERT_EQ(times->rows.size(), 3u);
  EXPECT_EQ(times->rows[0].id, "bo");
  EXPECT_EQ(times->rows[0].name, "Bo");
  // The service holds whole milliseconds and the row holds seconds: 2062 becomes 2.062.
  EXPECT_EQ(times->rows[0].timeValue, 2.062f);
  EXPECT_EQ(times->rows[1].timeValue, 40.f);
  EXPECT_EQ(times->rows[2].name, "") << "what an entry lacks reads as empty";
  EXPECT_EQ(times->rows[2].timeValue, 0.f);
  ASSERT_EQ(moves->size(), 3u);
  EXPECT_EQ(moves->at(0).moveValue, 12);
  EXPECT_EQ(moves->at(1).moveValue, 3);

  const auto requests = fake->requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].target, "/GlobalSettings.json");
  // The orderBy value is a JSON string, so its quotes travel encoded as %22.
  EXPECT_EQ(requests[1].target, "/Leaderboards/L004/t.json?orderBy=%22t%22&limitToFirst=25");
  EXPECT_EQ(requests[2].target, "/Leaderboards/L004/m.json?orderBy=%22m%22&limitToFirst=25");
}

TEST_F(LeaderboardAnswersTest, AnAbsentBoardAndAFailedReadAnswerAnEmptyList) {
  // The first read finds no board, the second one fails.
  StartWith([answered = std::make_shared<std::atomic<int>>(0)](const platform::CloudRequest&) {
    // The counter is held through a shared_ptr, so copies of the handler count together and the
    // atomic itself need not be copied.
    return ++*answered == 1 ? Answer(200, "null") : Answer(503, R"({"error": "the store could not be written"})");
  });
  for (const char* what : {"absent", "failed"}) {
    SCOPED_TRACE(what);
    std::optional<TimeAnswer> times;
    AskForTimes(times);
    ASSERT_TRUE(DrainUntil([&] { return times.has_value(); }));
    EXPECT_TRUE(times->rows.empty());
    EXPECT_EQ(times->uid, "uid-ada");
  }
  // Both answers look the same to the caller, so the log is what tells a failed read from an
  // absent board.
  EXPECT_NE(Log().find("a leaderboard could not be read"), std::string::npos) << Log();
}

TEST_F(LeaderboardAnswersTest, ACancelledReadStillAnswersSoTheScreenStopsWaiting) {
  StartWith([](const platform::CloudRequest&) { return Answer(200, "{}"); });
  fake->hold();
  std::optional<TimeAnswer> times;
  AskForTimes(times);
  // Waiting for the held request makes sure the read is under way before the client goes, so the
  // answer below comes from a cancelled read and not from one that never started.
  ASSERT_TRUE(fake->WaitForHeldRequest());
  cloud.reset();  // the client stops with the read unanswered
  ASSERT_TRUE(DrainUntil([&] { return times.has_value(); }));
  EXPECT_TRUE(times->rows.empty());
  EXPECT_EQ(times->uid, "uid-ada");
}

}  // namespace
