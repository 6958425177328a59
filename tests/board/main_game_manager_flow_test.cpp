/*
 * Plays whole rounds on a stepped board scene and checks where the player ends up: the next level,
 * the level screen, a restarted board or the way out of a weekly level. A shared fixture builds
 * the scene, its screens and three levels. A test opens a level, lets frames run, then solves,
 * leaves or restarts it. What a solved level leads to is read only after stepping the frames that
 * carry it, with the input flag showing when the transition is over. The last test needs no board
 * and checks the numbering of saves on the profile alone.
 */
#include <gtest/gtest.h>

#include "board/slide_model.h"
#include "board/swap_mini_popup_animator.h"
#include "board/weekly_game_data.h"
#include "board_scene.h"
#include "platform/cloud_fixture.h"
#include "support/log_capture.h"
#include "support/slide_search.h"

namespace lumevard::board_test {
namespace {

// One slide of the top row to the right solves it.
constexpr const char* kOneSlideFromSolved = "0|3x3|123000000|1_2:0,2_3:0,3_1:2|231000000";

class FlowTest : public ::testing::Test {
 protected:
  // The screen objects and the fade panel are in place before Start runs. Both level screens begin
  // inactive, so finding one active later shows that the board's route switched it on.
  FlowTest() {
    screens.SetScreenObject(ScreenType::LEVEL, scene->scene.CreateObject("Level Screen"));
    screens.SetScreenObject(ScreenType::WEEKLY_LEVEL, scene->scene.CreateObject("Weekly Screen"));
    for (ScreenType screen : {ScreenType::LEVEL, ScreenType::WEEKLY_LEVEL}) screens.ScreenObject(screen)->SetActive(false);
    screens.fadePanel = scene->scene.CreateObject("Fade")->AddComponent<engine::SpriteRenderer>();
    scene->Start();
  }

  // Long enough for the opening to play out before the first touch.
  void Settle() { scene->driver.Step(100); }

  // Grid coordinates count the ghost ring, so {1, 1} is the level's top-left dot. The row shows 2
  // 3 1, and one step right carries the 1 round to the front, giving 1 2 3. This fits the stored
  // start layout alone; a rearranged start needs the search below.
  void SolveBySlide() { scene->DragLine({1, 1}, MoveDirection::X, 1); }

  // Solves whatever start layout the board shows by the fewest slides.
  void SolveFromWhatIsShown() {
    // A failed ASSERT returns from this helper and not from the test, so the caller has to check
    // for itself that the level was solved, as the weekly test does through allowInput.
    const GameData& level = *board.currentGameData;
    const BoardGrid grid = board.grid();
    const auto slides = testing_support::SolvingSlides(level, scene->LevelCodes(), 8);
    ASSERT_TRUE(slides.has_value()) << "the start layout can be solved";
    for (std::size_t i = 0; i < slides->size(); ++i) {
      const testing_support::Slide& slide = (*slides)[i];
      // PickLine includes the ghost at both ends, so a row of three dots yields five cells and
      // three places. A slide of 2 then gives 2 * 2 > 3 and is dragged as 2 - 3 = -1: one step
      // back in place of two forward, with the same result on the loop.
      const int places = static_cast<int>(PickLine(grid, slide.cell, slide.direction).size()) - 2;
      // Taken before the drag, while LevelCodes still shows the layout this slide starts from.
      const std::vector<int> expected = SlideBoard(grid, scene->LevelCodes(), slide.cell, slide.direction, slide.step);
      // The shorter way round the line's loop.
      scene->DragLine(slide.cell, slide.direction, 2 * slide.step > places ? slide.step - places : slide.step);
      // The last slide starts the closing.
      if (i + 1 < slides->size()) {
        ASSERT_EQ(scene->LevelCodes(), expected) << "slid as searched";
      }
    }
  }

  // Frames until input is back, at most `limit`.
  int StepUntilInput(int limit) {
    // Returns 0 when input is already on, so callers first assert that it is off. If input stays
    // off, the count ends at the limit, which is why callers require a result below it.
    int frames = 0;
    while (!scene->input->allowInput && frames < limit) {
      scene->driver.Step();
      ++frames;
    }
    return frames;
  }

  // Has to stay ahead of the two references below: members are initialised in the order of their
  // declaration, and both references are bound through this pointer.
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
  // Level A has index 0, so its save unlocks index 1. The board then moves on to B without leaving
  // the game screen.
  EXPECT_EQ(scene->profile->GetLinearUnlockedIndex(), 1) << "saved";
  EXPECT_EQ(board.userLevel, 1);
  EXPECT_EQ(board.currentGameData->id, "B");
  EXPECT_TRUE(scene->input->allowInput);
  EXPECT_FALSE(board.gameFadePanel->object().activeSelf());
  EXPECT_TRUE(screens.ScreenObject(ScreenType::GAME)->activeSelf());
}

TEST_F(FlowTest, ThePacksLastLevelReturnsToTheLevelScreen) {
  // Index 2 is the last of the three levels, so there is no next one to build and the route leads
  // out of the game screen.
  ASSERT_TRUE(scene->Open(2));
  Settle();
  SolveBySlide();
  scene->driver.Step(60 * 6);
  EXPECT_TRUE(screens.ScreenObject(ScreenType::LEVEL)->activeSelf());
  EXPECT_FALSE(screens.ScreenObject(ScreenType::GAME)->activeSelf());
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
  EXPECT_TRUE(screens.ScreenObject(ScreenType::LEVEL)->activeSelf());
  // Read once the level screen is up and compared 2400 frames later. A clock still running would
  // have added time, and a pending hint would have had time to appear.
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
  // A new deal can repeat the layout it replaces, so up to five restarts are tried. Their number
  // is therefore not fixed, and the expected points are worked out from restartClickCount: two
  // restarts add twice adsRestartFactor.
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

// A level handed over by one setter has to survive the clearing calls, false with nullptr, of the
// setters that follow it. The cases therefore give the level first, second and last.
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
    // Compares shared pointers, so the board must hold the very object handed over and not an
    // equal copy.
    EXPECT_EQ(board.currentGameData, own) << c.name;
  }
}

TEST_F(FlowTest, ASaveThatNeverAnswersHoldsTheRouteOnlyUntilItsTimeout) {
  // A signed-in player's weekly result, sent to a cloud that takes the connection and never answers.
  auto transport = std::make_unique<cloud_testing::FakeCloudTransport>(
      [](const platform::CloudRequest&) { return platform::CloudResponse{}; });
  // Has to come before the move below, which leaves this pointer empty.
  transport->hold();
  // Declared before the cloud so that the folder outlives it, as locals are destroyed in reverse
  // order.
  testing_support::TempDir cloudDir;
  platform::Cloud cloud(platform::CloudOptions{"http://127.0.0.1:9", "", cloudDir.path(), {}}, std::move(transport));
  scene->profile->user = platform::User{"uid-1", "ada@example.org", "Ada", {}};
  scene->profile->userData.userType = UserType::GOOGLE_PLUS;
  // A weekly board takes its level from the profile and starts rearranged, so the slides that
  // solve it are not known beforehand and have to be searched.
  scene->profile->weeklyGameData = std::make_shared<WeeklyGameData>("W1", kOneSlideFromSolved, "TH002", 0);
  // Keeps the wait for the save well inside the 600 frames allowed below.
  board.saveTimeout = 1;
  board.SetIsWeeklyLevel(true);
  board.SetPromoTheme(-1, false);
  ASSERT_TRUE(board.GenerateLevel(0, false, false));
  Settle();
  testing_support::LogCapture log;
  SolveFromWhatIsShown();
  ASSERT_FALSE(scene->input->allowInput) << "solved";
  ASSERT_LT(StepUntilInput(60 * 10), 60 * 10) << "the route completed";
  EXPECT_FALSE(scene->profile->levelSaved) << "the save never answered";
  EXPECT_TRUE(screens.ScreenObject(ScreenType::WEEKLY_LEVEL)->activeSelf());
  EXPECT_FALSE(screens.ScreenObject(ScreenType::GAME)->activeSelf());
  bool warned = false;
  for (const auto& [level, text] : log.lines) warned |= text == "The level's result was not confirmed in time; the game goes on";
  EXPECT_TRUE(warned);
}

// StartLevelSave numbers the saves. Answering the older number marks that one as saved, while
// levelSaved follows the newest start, so a late answer for one level cannot end the wait for the
// next.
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
