#include <gtest/gtest.h>

#include "board/swap_mini_popup_animator.h"
#include "board_scene.h"

namespace lumevard::board_test {
namespace {

// One slide of the top row to the right solves it.
constexpr const char* kOneSlideFromSolved = "0|3x3|123000000|1_2:0,2_3:0,3_1:2|231000000";

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() {
    screens.levelScreen = scene->scene.CreateObject("Level Screen");
    screens.weeklyLevelScreen = scene->scene.CreateObject("Weekly Screen");
    for (engine::Object* screen : {screens.levelScreen, screens.weeklyLevelScreen}) screen->SetActive(false);
    screens.fadePanel = scene->scene.CreateObject("Fade")->AddComponent<engine::SpriteRenderer>();
    scene->Start();
  }

  void Settle() { scene->driver.Step(100); }

  void SolveBySlide() {
    engine::HeadlessDriver& driver = scene->driver;
    const engine::Vector2 from = scene->CellWorld(1, 1);
    driver.TouchDown(from);
    driver.Step();
    for (int i = 1; i <= 6; ++i) {
      driver.TouchMove(from + engine::Vector2{0.01f * static_cast<float>(i), 0});
      driver.Step();
    }
    const engine::Vector2 at = from + engine::Vector2{0.06f, 0};
    for (int i = 1; i <= 12; ++i) {
      driver.TouchMove(at + engine::Vector2{scene->board->moveLimitX * static_cast<float>(i) / 12, 0});
      driver.Step();
    }
    driver.TouchUp(at + engine::Vector2{scene->board->moveLimitX, 0});
    driver.Step(12);
  }

  // Frames until input is back, at most `limit`.
  int StepUntilInput(int limit) {
    int frames = 0;
    while (!scene->input->allowInput && frames < limit) {
      scene->driver.Step();
      ++frames;
    }
    return frames;
  }

  std::unique_ptr<BoardScene> scene = std::make_unique<BoardScene>(
      std::vector{Level(kOneSlideFromSolved, "A"), Level(kOneSlideFromSolved, "B"), Level(kOneSlideFromSolved, "C")},
      360, 640, /*withProfile=*/true);
  GameScreensHandler& screens = *scene->screens;
  MainGameManager& board = *scene->board;
};

TEST_F(FlowTest, ASolvedLevelIsSavedAndTheNextOneOfThePackIsBuiltInPlace) {
  ASSERT_TRUE(scene->Open(0));
  Settle();
  SolveBySlide();
  ASSERT_FALSE(scene->input->allowInput);
  ASSERT_LT(StepUntilInput(60 * 10), 60 * 10);
  scene->driver.Step(90);  // the panel's fade away
  EXPECT_EQ(scene->profile->GetLinearUnlockedIndex(), 1) << "saved";
  EXPECT_EQ(board.userLevel, 1);
  EXPECT_EQ(board.currentGameData->id, "B");
  EXPECT_TRUE(scene->input->allowInput);
  EXPECT_FALSE(board.gameFadePanel->object().activeSelf());
  EXPECT_TRUE(screens.gameScreen->activeSelf());
}

TEST_F(FlowTest, ThePacksLastLevelReturnsToTheLevelScreen) {
  ASSERT_TRUE(scene->Open(2));
  Settle();
  SolveBySlide();
  scene->driver.Step(60 * 6);
  EXPECT_TRUE(screens.levelScreen->activeSelf());
  EXPECT_FALSE(screens.gameScreen->activeSelf());
  EXPECT_TRUE(scene->input->allowInput);
  EXPECT_EQ(board.userLevel, 2) << "the solved level stays the current one";
}

TEST_F(FlowTest, BackMidLevelStopsTheClockAndNoHintComesLater) {
  scene->settings->playmode = 1;
  ASSERT_TRUE(scene->Open(0));
  board.dontShowSwapPopup = false;  // the hint would be due after a while
  Settle();
  scene->driver.Step(60);
  ASSERT_TRUE(board.timeStarted);
  board.BackButtonClicked();
  scene->driver.Step(60);
  EXPECT_TRUE(screens.levelScreen->activeSelf());
  const float time = board.timePassed();
  scene->driver.Step(60 * 40);
  EXPECT_EQ(board.timePassed(), time) << "the clock stopped";
  EXPECT_FALSE(board.swapPopupAnimator->object().activeSelf()) << "no hint later";
}

TEST_F(FlowTest, RestartInChallengePlayDealsANewStartLayoutAndCounts) {
  scene->settings->playmode = 1;
  ASSERT_TRUE(scene->Open(0));
  Settle();
  const int points = scene->profile->currentAdPoints;
  bool changed = false;
  for (int i = 0; i < 5 && !changed; ++i) {
    const std::vector<int> before = scene->LevelCodes();
    board.RestartButtonClicked();
    changed = scene->LevelCodes() != before;
  }
  EXPECT_TRUE(changed) << "a new start layout";
  EXPECT_GE(board.restartClickCount, 1);
  EXPECT_EQ(scene->profile->currentAdPoints, points + board.restartClickCount * scene->profile->adsRestartFactor);
  EXPECT_EQ(board.moveCount(), 0);
  scene->driver.Step(30);
  EXPECT_TRUE(board.timeStarted) << "the clock runs from the restart";
  EXPECT_GT(board.timePassed(), 0);
}

TEST_F(FlowTest, EveryOpenerOrderReachesTheLevelItHandedOver) {
  const auto own = Level(kOneSlideFromSolved, "own");
  struct Case {
    const char* name;
    void (*open)(MainGameManager&, std::shared_ptr<GameData>);
  } cases[] = {
      {"start layout before the other two", [](MainGameManager& b, std::shared_ptr<GameData> gd) {
         b.SetIsStartLayoutScreen(true, gd);
         b.SetIsCustomShapePlayScreen(false, nullptr);
         b.SetIsFavoriteLevel(false, nullptr);
       }},
      {"own shape before the favourite", [](MainGameManager& b, std::shared_ptr<GameData> gd) {
         b.SetIsStartLayoutScreen(false, nullptr);
         b.SetIsCustomShapePlayScreen(true, gd);
         b.SetIsFavoriteLevel(false, nullptr);
       }},
      {"favourite last", [](MainGameManager& b, std::shared_ptr<GameData> gd) {
         b.SetIsStartLayoutScreen(false, nullptr);
         b.SetIsCustomShapePlayScreen(false, nullptr);
         b.SetIsFavoriteLevel(true, gd);
       }},
  };
  for (const Case& c : cases) {
    board.SetIsWeeklyLevel(false);
    board.SetIsExploreLevel(false);
    c.open(board, own);
    board.SetPromoTheme(-1, false);
    EXPECT_TRUE(board.GenerateLevel(0, false, false)) << c.name;
    EXPECT_EQ(board.currentGameData, own) << c.name;
  }
}

TEST(LevelSaveTest, AnOlderAnswerDoesNotReleaseANewerWait) {
  testing_support::TempDir dir;
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene("Game");
  auto* profile = scene.CreateObject("Manager")->AddComponent<UserManager>(dir.path());
  const int older = profile->StartLevelSave();
  const int newer = profile->StartLevelSave();
  profile->LevelSaveAnswered(older);
  EXPECT_FALSE(profile->levelSaved);
  EXPECT_TRUE(profile->IsLevelSaved(older));
  EXPECT_FALSE(profile->IsLevelSaved(newer));
  profile->LevelSaveAnswered(newer);
  EXPECT_TRUE(profile->levelSaved);
}

}  // namespace
}  // namespace lumevard::board_test
