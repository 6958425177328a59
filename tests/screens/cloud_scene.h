#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/game_cloud.h"
#include "board/custom_game_data.h"
#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "engine/main_thread.h"
#include "engine/time.h"
#include "platform/cloud_fixture.h"
#include "profile/user_manager.h"
#include "screens/game_screens_handler.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"
#include "support/test_cloud_service.h"
#include "game_scene_run.h"
#include "leaderboard_scene.h"

namespace lumevard::screens_testing {

// The week's puzzle the weekly tests play: a heart on a 5x5 board.
inline constexpr const char* kWeeklyHeart =
    "0|5x5|0101010101100010101000100|3_1:0,1_4:0,4_2:0,2_5:0,5_7:0,7_9:0,9_10:0,10_8:0,8_6:0,6_3:0|"
    "0100110101010100100000110";
// Published puzzles of the My Levels, Explore and Favourites tests: one slide solves each.
inline constexpr const char* kLinearPuzzle = "0|3x3|123000000|1_2:0,2_3:0,3_1:2|231000000";
inline constexpr const char* kDiagonalPuzzle = "1|3x3|120030000|1_2:0,2_3:0|210030000";
inline constexpr std::int64_t kWeekMs = 7LL * 24 * 3600 * 1000;
inline constexpr std::int64_t kCloudStart = 1'800'000'000'000;

// The real game scene on a cloud service of the test's own, whose clock the test sets. A test
// fills the cloud with Put before StartGame opens the game on it.
class CloudScene : public ::testing::Test {
 protected:
  void SetUp() override {
    url = testing_support::StartSharedService(service, dir / "service", [this] { return cloudClock.load(); });
  }
  void TearDown() override {
    engine::Time::timeScale = 1;
    run.reset();
    gameCloud.reset();
    engine::MainThread::Drain();
    service.Stop();
  }
  void Put(const std::string& path, const platform::CloudValue& value) {
    ASSERT_EQ(service.database()->Put(path, value.dump(), std::nullopt, cloud::Caller{"", true}).status, 200);
  }
  void StartGame(int width, int height) {
    gameCloud = std::make_unique<GameCloud>(url, dir.path());
    run = std::make_unique<GameSceneRun>(dir.path(), width, height);
    ASSERT_TRUE(run->StepUntilHome());
    sh = run->switcher();
    levels = sh->levelMan;
  }
  // Ada's account as a finished sign-in hands it to the game.
  void SignIn(const std::string& displayName = "Ada") {
    bool done = false;
    platform::Cloud& c = gameCloud->cloud();
    c.googleSignIn().Configure({"web", true, true, false});
    c.googleSignIn().SignIn("ada@example.org", "pw", displayName, [&](const platform::GoogleSignInAnswer& google) {
      ASSERT_TRUE(google.IsCompleted()) << google.error;
      c.auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                    [&](const platform::SignInAnswer&) { done = true; });
    });
    ASSERT_TRUE(StepUntil(run->driver, [&] { return done && !UserManager::Instance()->IsUserGuest(); }));
  }

  // Publishes the puzzle for the signed-in player as the game screen does; the new entry of
  // the player's list.
  std::shared_ptr<CustomGameData> Publish(const char* text) {
    std::optional<bool> answer;
    UserManager& profile = *UserManager::Instance();
    profile.PublishNewCustomShape([&](bool ok) { answer = ok; }, CustomGameData::GenerateGameData(text, "0"));
    EXPECT_TRUE(StepUntil(run->driver, [&] { return answer.has_value(); }));
    EXPECT_TRUE(answer.value_or(false));
    return answer.value_or(false) ? (*profile.GetCustomShapes())[1] : nullptr;
  }

  testing_support::TempDir dir;
  std::atomic<std::int64_t> cloudClock{kCloudStart};
  cloud::Service service;
  std::string url;
  std::unique_ptr<GameCloud> gameCloud;
  std::unique_ptr<GameSceneRun> run;
  GameScreensHandler* sh = nullptr;
  LevelManager* levels = nullptr;
};

}  // namespace lumevard::screens_testing
