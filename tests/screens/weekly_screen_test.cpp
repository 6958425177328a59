#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_cloud.h"
#include "board/main_game_manager.h"
#include "cloud/service.h"
#include "cloud/tree_database.h"
#include "engine/application.h"
#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "game_scene_run.h"
#include "platform/cloud_fixture.h"
#include "presentation/lumevard_localization.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using screens_testing::GameSceneRun;

constexpr const char* kHeart =
    "0|5x5|0101010101100010101000100|3_1:0,1_4:0,4_2:0,2_5:0,5_7:0,7_9:0,9_10:0,10_8:0,8_6:0,6_3:0|"
    "0100110101010100100000110";
constexpr std::int64_t kStart = 1'800'000'000'000;  // the cloud's clock when the test begins
constexpr std::int64_t kWeekMs = 7LL * 24 * 3600 * 1000;

engine::Object* FindBelow(engine::Object& in, const std::string& name) {
  for (int i = 0; i < in.childCount(); ++i) {
    engine::Object* child = in.child(i);
    if (child->name == name) return child;
    if (engine::Object* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// The game on a cloud service of the test's, whose clock the test sets: week "W1" ends five
// seconds after the start, "W2" a week later.
class WeeklyScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cloud::ServiceOptions options;
    options.dataDir = dir / "service";
    options.threads = 8;
    options.passwordIterations = 1000;
    options.clock = [this] { return cloudClock.load(); };
    std::string error;
    const int port = service.Start(options, &error);
    ASSERT_NE(port, 0) << error;
    const std::string weeks = platform::CloudValue{{"W1", {{"d", kHeart}, {"r", "TH003"}, {"ts", kStart + 5000}}},
                                                   {"W2", {{"d", kHeart}, {"r", "TH004"}, {"ts", kStart + 5000 + kWeekMs}}}}
                                  .dump();
    ASSERT_EQ(service.database()->Put("Weekly/Sp", weeks, std::nullopt, cloud::Caller{"", true}).status, 200);
    gameCloud = std::make_unique<GameCloud>("http://127.0.0.1:" + std::to_string(port), dir.path());
    run = std::make_unique<GameSceneRun>(dir.path());
    ASSERT_TRUE(run->StepUntilHome());
    sh = run->switcher();
    levels = sh->levelMan;
  }
  void TearDown() override {
    engine::Time::timeScale = 1;
    run.reset();
    gameCloud.reset();
    service.Stop();
  }

  // The account as a finished sign-in hands it to the game.
  void SignIn() {
    bool done = false;
    platform::Cloud& c = gameCloud->cloud();
    c.googleSignIn().Configure({"web", true, true, false});
    c.googleSignIn().SignIn("ada@example.org", "pw", "Ada", [&](const platform::GoogleSignInAnswer& google) {
      ASSERT_TRUE(google.IsCompleted()) << google.error;
      c.auth().SignInWithCredential(platform::Credential::Google(google.user.idToken),
                                    [&](const platform::SignInAnswer&) { done = true; });
    });
    StepUntil([&] { return done && !UserManager::Instance()->IsUserGuest(); });
  }
  bool StepUntil(const std::function<bool()>& condition, int frames = 600) {
    for (int i = 0; i < frames && !condition(); ++i) {
      run->driver.Step();
      engine::MainThread::Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }
  void Tap(ScreenType screen, const std::string& name) {
    engine::Object* found = FindBelow(*sh->ScreenObject(screen), name);
    ASSERT_NE(found, nullptr) << name;
    run->driver.Tap(found->transform().position().xy());
  }
  bool Shown(ScreenType screen) { return sh->ScreenObject(screen)->activeSelf(); }
  bool CardShown() { return levels->weeklyShapeContainer->object().activeInHierarchy() && Shown(ScreenType::WEEKLY_LEVEL); }

  testing_support::TempDir dir;
  std::atomic<std::int64_t> cloudClock{kStart};
  cloud::Service service;
  std::unique_ptr<GameCloud> gameCloud;
  std::unique_ptr<GameSceneRun> run;
  GameScreensHandler* sh = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(WeeklyScreenTest, AGuestIsAskedToSignInAndStaysHome) {
  Tap(ScreenType::HOME, "Weekly Challenge Button");
  run->driver.Step(60);
  EXPECT_TRUE(Shown(ScreenType::HOME));
  EXPECT_FALSE(Shown(ScreenType::WEEKLY_LEVEL));
  EXPECT_TRUE(levels->weeklyGuestPopup->activeInHierarchy());
  std::ifstream analytics(dir / "analytics-1.jsonl");
  std::stringstream lines;
  lines << analytics.rdbuf();
  EXPECT_NE(lines.str().find("Weekly Button"), std::string::npos);
  // Its close button takes it away.
  run->driver.Tap(FindBelow(*levels->weeklyGuestPopup, "Close Button")->transform().position().xy());
  run->driver.Step();
  EXPECT_FALSE(levels->weeklyGuestPopup->activeInHierarchy());
}

TEST_F(WeeklyScreenTest, TheWeekShowsPlaysAndItsTimeRunsOutEvenBehindAnAdvert) {
  SignIn();
  Tap(ScreenType::HOME, "Weekly Challenge Button");
  ASSERT_TRUE(StepUntil([&] { return CardShown() && levels->isTimeTicking; }));
  EXPECT_FALSE(levels->weeklyLoading->activeSelf());
  EXPECT_EQ(levels->weeklyPrizeText->text,
            ThemeHandler::Instance()->GetPrizeText("TH003") + LumevardLocalization::Text(0, "prize2"));
  // Seconds are left: minutes and seconds (how many depends on how long the cloud took to answer).
  EXPECT_EQ(levels->timerTextMesh->text.substr(0, 2), "00") << levels->timerTextMesh->text;
  EXPECT_EQ(levels->timerExtensionTextMesh->text, LumevardLocalization::Text(0, "left"));
  EXPECT_FALSE(levels->weeklyShape.circles.empty()) << "the week's shape is drawn on its card";

  // A tap on the card plays the week's puzzle; its back button returns.
  run->driver.Step(60);
  Tap(ScreenType::WEEKLY_LEVEL, "Weekly Card");
  ASSERT_TRUE(StepUntil([&] { return Shown(ScreenType::GAME); }, 120));
  MainGameManager* board = sh->GetComponent<MainGameManager>();
  EXPECT_TRUE(board->isWeeklyLevel);
  EXPECT_EQ(board->currentGameData->id, "W1");
  run->driver.Step(60);
  Tap(ScreenType::GAME, "Weekly Back Button");
  ASSERT_TRUE(StepUntil([&] { return Shown(ScreenType::WEEKLY_LEVEL) && !Shown(ScreenType::GAME); }, 120));

  // An advert stops scaled time; the countdown runs on and the week ends on time.
  engine::Time::timeScale = 0;
  ASSERT_TRUE(StepUntil([&] { return levels->timeIsUpPopup->activeInHierarchy(); }, 60 * 6));
  EXPECT_FALSE(levels->isTimeTicking);
  engine::Time::timeScale = 1;

  // A tap on the card of an ended week does nothing.
  run->driver.Step(10);
  levels->WeeklyLevelSelected();
  run->driver.Step(30);
  EXPECT_FALSE(Shown(ScreenType::GAME));

  // The popup's button brings the next week.
  cloudClock = kStart + 6000;
  run->driver.Tap(FindBelow(*levels->timeIsUpPopup, "Ok Button")->transform().position().xy());
  ASSERT_TRUE(StepUntil([&] { return UserManager::Instance()->GetWeeklyGameData()->levelId == "W2" && levels->isTimeTicking; }));
  EXPECT_FALSE(levels->timeIsUpPopup->activeInHierarchy());
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(levels->timerTextMesh->text, "6");
}

TEST_F(WeeklyScreenTest, AWonWeeksPopupShowsOnceAndWaitsForTheHomeScreen) {
  SignIn();
  UserManager& profile = *UserManager::Instance();
  // Prepared while the weekly screen shows: shown there at once; the same week again shows nothing.
  Tap(ScreenType::HOME, "Weekly Challenge Button");
  ASSERT_TRUE(StepUntil([&] { return CardShown(); }));
  run->driver.Step(60);  // the slide in
  profile.onWinnerPopup.Raise("TH003", "W0");
  EXPECT_TRUE(levels->winnerPopup->activeInHierarchy());
  EXPECT_NE(levels->winnerPopupPrizeText->text.find(ThemeHandler::Instance()->GetPrizeText("TH003")), std::string::npos);
  run->driver.Tap(FindBelow(*levels->winnerPopup, "Ok Button")->transform().position().xy());
  run->driver.Step();
  EXPECT_FALSE(levels->winnerPopup->activeInHierarchy());
  profile.onWinnerPopup.Raise("TH003", "W0");
  EXPECT_FALSE(levels->winnerPopup->activeInHierarchy());

  // Another week's win heard on the game screen waits for the way home, and a second check of
  // that week meanwhile does not call it off.
  run->driver.Step(60);
  Tap(ScreenType::WEEKLY_LEVEL, "Weekly Card");
  ASSERT_TRUE(StepUntil([&] { return Shown(ScreenType::GAME); }, 120));
  profile.onWinnerPopup.Raise("TH004", "W1");
  profile.onWinnerPopup.Raise("TH004", "W1");
  EXPECT_FALSE(levels->winnerPopup->activeInHierarchy());
  run->driver.Step(60);
  Tap(ScreenType::GAME, "Weekly Back Button");
  ASSERT_TRUE(StepUntil([&] { return Shown(ScreenType::WEEKLY_LEVEL) && !Shown(ScreenType::GAME); }, 120));
  run->driver.Step(30);
  Tap(ScreenType::WEEKLY_LEVEL, "Back Button");
  ASSERT_TRUE(StepUntil([&] { return Shown(ScreenType::HOME) && !Shown(ScreenType::WEEKLY_LEVEL); }, 120));
  run->driver.Step(30);
  EXPECT_TRUE(levels->winnerPopup->activeInHierarchy());
  EXPECT_EQ(levels->winnerPopup->parent(), sh->ScreenObject(ScreenType::HOME));
}

TEST_F(WeeklyScreenTest, ComingBackToTheProgramLearnsTheCloudsTimeAgain) {
  SignIn();
  Tap(ScreenType::HOME, "Weekly Challenge Button");
  ASSERT_TRUE(StepUntil([&] { return CardShown() && levels->isTimeTicking; }));
  // Away long enough for the week to end by the cloud's clock, though the game saw no time pass.
  cloudClock = kStart + 5000;
  engine::Application::onApplicationPause().Raise(true);
  EXPECT_TRUE(levels->isTimeTicking);
  engine::Application::onApplicationPause().Raise(false);
  ASSERT_TRUE(StepUntil([&] { return levels->timeIsUpPopup->activeInHierarchy(); }, 30));
  EXPECT_EQ(UserManager::Instance()->GetServerTime(), kStart + 5000);
  EXPECT_FALSE(levels->isTimeTicking);
}

}  // namespace
}  // namespace lumevard
