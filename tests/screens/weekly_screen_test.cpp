#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "board/main_game_manager.h"
#include "engine/application.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "presentation/lumevard_localization.h"
#include "presentation/theme_handler.h"
#include "profile/user_manager.h"
#include "screens/level_manager.h"
#include "cloud_scene.h"

namespace lumevard {
namespace {

using screens_testing::kWeeklyHeart;
using screens_testing::kWeekMs;
constexpr std::int64_t kStart = screens_testing::kCloudStart;  // the cloud's clock when the test begins

// The game on a cloud service of the test's, whose clock the test sets: week "W1" ends five
// seconds after the start, "W2" a week later.
class WeeklyScreenTest : public screens_testing::CloudScene {
 protected:
  void SetUp() override {
    CloudScene::SetUp();
    Put("Weekly/Sp", platform::CloudValue{{"W1", {{"d", kWeeklyHeart}, {"r", "TH003"}, {"ts", kStart + 5000}}},
                                          {"W2", {{"d", kWeeklyHeart}, {"r", "TH004"}, {"ts", kStart + 5000 + kWeekMs}}}});
    StartGame(360, 640);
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
    engine::Object* found = screens_testing::Below(*sh->ScreenObject(screen), name);
    ASSERT_NE(found, nullptr) << name;
    run->driver.Tap(found->transform().position().xy());
  }
  bool Shown(ScreenType screen) { return sh->ScreenObject(screen)->activeSelf(); }
  bool CardShown() { return levels->weeklyShapeContainer->object().activeInHierarchy() && Shown(ScreenType::WEEKLY_LEVEL); }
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
  run->driver.Tap(screens_testing::Below(*levels->weeklyGuestPopup, "Close Button")->transform().position().xy());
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
  run->driver.Tap(screens_testing::Below(*levels->timeIsUpPopup, "Ok Button")->transform().position().xy());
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
  run->driver.Tap(screens_testing::Below(*levels->winnerPopup, "Ok Button")->transform().position().xy());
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

// Left and right of an object's sprite on the screen, in world units.
std::pair<float, float> SpanOf(const engine::Object& object) {
  const engine::Rect box = object.GetComponent<engine::SpriteRenderer>()->localBounds();
  return {object.transform().TransformPoint({box.x, 0, 0}).x, object.transform().TransformPoint({box.xMax(), 0, 0}).x};
}

TEST_F(WeeklyScreenTest, TheWeeksClockStandsClearOfTheGiftButtonAsTheMovesDoInALevel) {
  SignIn();
  Tap(ScreenType::HOME, "Weekly Challenge Button");
  ASSERT_TRUE(StepUntil([&] { return CardShown(); }));
  run->driver.Step(60);
  Tap(ScreenType::WEEKLY_LEVEL, "Weekly Card");
  ASSERT_TRUE(StepUntil([&] { return Shown(ScreenType::GAME); }, 120));
  run->driver.Step(60);
  engine::Object& game = *sh->ScreenObject(ScreenType::GAME);
  engine::Object* clock = screens_testing::Below(game, "Time Panel");
  engine::Object* gift = screens_testing::Below(game, "Gift Button");
  ASSERT_TRUE(clock->activeInHierarchy());
  ASSERT_TRUE(gift->activeInHierarchy());
  const float giftLeft = SpanOf(*gift).first;
  EXPECT_LT(SpanOf(*clock).second, giftLeft) << "the week's clock, in the moves' place";
  // A level's moves stand in that place; the clock is left of them.
  EXPECT_LT(SpanOf(*screens_testing::Below(game, "Move Panel")).second, giftLeft);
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
