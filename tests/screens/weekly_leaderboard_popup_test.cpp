#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_cloud.h"
#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "platform/cloud_fixture.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "leaderboard_scene.h"

namespace lumevard {
namespace {

using screens_testing::Clock;
using screens_testing::GameSceneRun;
using CloudValue = platform::CloudValue;

constexpr const char* kHeart =
    "0|5x5|0101010101100010101000100|3_1:0,1_4:0,4_2:0,2_5:0,5_7:0,7_9:0,9_10:0,10_8:0,8_6:0,6_3:0|"
    "0100110101010100100000110";
constexpr std::int64_t kNow = 1'800'000'000'000;
constexpr std::int64_t kWeekMs = 7LL * 24 * 3600 * 1000;

// The game on a cloud whose last week "W1" ended yesterday, won by Bo, and whose running week
// "W2" holds two players' times.
class WeeklyLeaderboardPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    cloud::ServiceOptions options;
    options.dataDir = dir / "service";
    options.threads = 8;
    options.passwordIterations = 1000;
    options.clock = [] { return kNow; };
    std::string error;
    const int port = service.Start(options, &error);
    ASSERT_NE(port, 0) << error;
    Put("Weekly/Sp", CloudValue{{"W1", {{"d", kHeart}, {"r", "TH003"}, {"ts", kNow - 86'400'000}}},
                                {"W2", {{"d", kHeart}, {"r", "TH004"}, {"ts", kNow + kWeekMs}}}});
    Put("Weekly/Leaderboards/W1/w", CloudValue{{"id", "bo"}, {"n", "Bo"}, {"t", 47012}, {"r", "TH003"}});
    Put("Weekly/Leaderboards/W2/s", CloudValue::array({{{"id", "cy"}, {"n", "Cy"}, {"t", 52001}},
                                                       {{"id", "dee"}, {"n", "\u674e\u767d"}, {"t", 41250}}}));
    gameCloud = std::make_unique<GameCloud>("http://127.0.0.1:" + std::to_string(port), dir.path());
    run = std::make_unique<GameSceneRun>(dir.path(), 450, 800);
    ASSERT_TRUE(run->StepUntilHome());
    sh = run->switcher();
    levels = sh->levelMan;
  }
  void TearDown() override {
    run.reset();
    gameCloud.reset();
    engine::MainThread::Drain();
    service.Stop();
  }
  void Put(const std::string& path, const CloudValue& value) {
    ASSERT_EQ(service.database()->Put(path, value.dump(), std::nullopt, cloud::Caller{"", true}).status, 200);
  }
  void SignIn() {
    bool done = false;
    platform::Cloud& c = gameCloud->cloud();
    c.googleSignIn().Configure({"web", true, true, false});
    c.googleSignIn().SignIn("ada@example.org", "pw", "Ada", [&](const platform::GoogleSignInAnswer& google) {
      ASSERT_TRUE(google.IsCompleted()) << google.error;
      c.auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                    [&](const platform::SignInAnswer&) { done = true; });
    });
    ASSERT_TRUE(StepUntil([&] { return done && !UserManager::Instance()->IsUserGuest(); }));
  }
  bool StepUntil(const std::function<bool()>& done) { return screens_testing::StepUntil(run->driver, done); }
  static engine::Object* Below(engine::Object& in, const std::string& name) { return screens_testing::Below(in, name); }
  void Tap(engine::Object* within, const std::string& name, int frames = 1) {
    screens_testing::TapNamed(run->driver, within, name, frames);
  }

  testing_support::TempDir dir;
  cloud::Service service;
  std::unique_ptr<GameCloud> gameCloud;
  std::unique_ptr<GameSceneRun> run;
  GameScreensHandler* sh = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(WeeklyLeaderboardPopup, ThePlayerSeesThisWeeksTimesAndLastWeeksWinner) {
  SignIn();
  Tap(sh->ScreenObject(ScreenType::HOME), "Weekly Challenge Button");
  ASSERT_TRUE(StepUntil([&] { return sh->ScreenObject(ScreenType::WEEKLY_LEVEL)->activeSelf() && levels->isTimeTicking; }));
  run->driver.Step(60);
  Tap(sh->ScreenObject(ScreenType::WEEKLY_LEVEL), "Weekly Leaderboard Button");
  ASSERT_TRUE(levels->weeklyLeaderboardPanel->activeSelf());
  EXPECT_TRUE(levels->weeklyLeaderboardLoading->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return levels->weeklyLeaderboardScroller->object().activeSelf(); }));
  EXPECT_FALSE(levels->weeklyLeaderboardLoading->activeSelf());
  EXPECT_EQ(screens_testing::ShownRows(*levels->weeklyLeaderboardScroller),
            (std::vector<std::string>{"1. \u674e\u767d | " + Clock("00", "41", "250"), "2. Cy | " + Clock("00", "52", "001")}));

  Tap(levels->weeklyLeaderboardPanel, "Last Week Toggle");
  EXPECT_FALSE(levels->weeklyLeaderboardScroller->object().activeSelf());
  ASSERT_TRUE(StepUntil([&] { return levels->weeklyLastWeekPanel->activeSelf(); }));
  EXPECT_FALSE(levels->weeklyLeaderboardScroller->object().activeSelf()) << "never both";
  EXPECT_EQ(levels->lastWeekWinnerNameTextMesh->text, "Bo");
  EXPECT_EQ(levels->lastWeekWinnerTimeTextMesh->text, Clock("00", "47", "012"));

  Tap(levels->weeklyLeaderboardPanel, "This Week Toggle");
  EXPECT_FALSE(levels->weeklyLastWeekPanel->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return levels->weeklyLeaderboardScroller->object().activeSelf(); }));
  EXPECT_EQ(screens_testing::ShownRows(*levels->weeklyLeaderboardScroller).size(), 2u);
  Tap(levels->weeklyLeaderboardPanel, "Close Button", 60);
  EXPECT_FALSE(levels->weeklyLeaderboardPanel->activeSelf());
}

}  // namespace
}  // namespace lumevard
