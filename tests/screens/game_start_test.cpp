/*
 * Starts the game from its loader scene and checks the way to the home screen, then what can be
 * done from there. Most tests build a GameSceneRun on a temporary folder, step until the home
 * screen is reached and fetch the switcher, which cannot be found before the game scene is active.
 * The loader tests step frame by frame instead and collect the progress label. The rest change
 * screens, click back buttons or press the back key and wait for transitions to end before looking
 * at the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/main_game_manager.h"
#include "engine/text_mesh.h"
#include "game_scene_run.h"
#include "presentation/custom_button_event.h"
#include "screens/scene_loader.h"
#include "screens/screen_registry.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using S = ScreenType;
using screens_testing::GameSceneRun;

// Being listed in the runtime is not enough; the scene counts from the moment it is active, which
// is when it takes over from the loader.
bool GameSceneActive(engine::Runtime& runtime) {
  for (engine::Scene* scene : runtime.scenes())
    if (scene->name() == "Game" && scene->active()) return true;
  return false;
}

// The loader's label in every frame drawn before the game scene took over.
std::vector<std::string> LoaderLabels(GameSceneRun& run) {
  std::vector<std::string> labels;
  // Belongs to the loader scene, so it may be read only while that scene exists.
  auto* text = run.loader->Find("Progress")->GetComponent<engine::TextMesh>();
  for (int frame = 0; frame < 100; ++frame) {
    run.driver.Step();
    // Must come before the label is read: once the game scene is active the loader scene goes
    // away, and its text with it.
    if (GameSceneActive(run.driver.runtime())) break;
    labels.push_back(text->text);
  }
  return labels;
}

TEST(GameStart, TheLoaderCountsUpWhileTheGameSceneIsBuiltAndTheHomeScreenComesFirst) {
  testing_support::TempDir dir;
  GameSceneRun run(dir.path());
  std::vector<std::string> buildErrors;
  std::vector<std::string> labels;
  {
    // The capture covers just the frames of the build, and the errors are copied out before it
    // ends.
    testing_support::LogCapture log;
    labels = LoaderLabels(run);
    buildErrors = log.Errors();
  }
  EXPECT_EQ(buildErrors, std::vector<std::string>{}) << "every screen builds from sound scene data";
  // At least two percentages and the final \"done\"; the casts and the division below rely on a
  // list that is not empty.
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels.back(), "done") << "the game scene takes over only after \"done\"";
  float previous = -1;
  // Leaves out the last label, which is \"done\" and has no number for stof to read.
  for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
    ASSERT_EQ(labels[i].back(), '%') << labels[i];
    const float percent = std::stof(labels[i]);
    EXPECT_GE(percent, previous);
    previous = percent;
  }
  const float steps = static_cast<float>(labels.size() - 1);
  // The label shows the progress before the frame's build step, on a scale that gives building 90
  // percent. With 10 steps the last percentage is 90 * 9 / 10 = 81.0. The tolerance covers
  // rounding to one decimal.
  EXPECT_NEAR(previous, 90.0f * (steps - 1) / steps, 0.051f) << "one build step a frame";

  ASSERT_TRUE(run.StepUntilHome());
  GameScreensHandler* sh = run.switcher();
  ASSERT_NE(sh, nullptr);
  for (S screen : {S::SETTINGS, S::LEVEL, S::GAME, S::THEME, S::WEEKLY_LEVEL, S::MY_LEVELS, S::LEVEL_EDITOR, S::EXPLORE,
                   S::FAVORITES})
    EXPECT_FALSE(sh->ScreenObject(screen)->activeSelf()) << ScreenName(screen);
  EXPECT_TRUE(sh->ScreenObject(ScreenType::HOME)->activeInHierarchy());
  EXPECT_EQ(run.driver.runtime().scenes().size(), 1u) << "the loader scene is gone";
}

// The smallest load: its first label is 90 * 0 / 1 = 0.0%, and \"done\" must still get a frame of
// its own.
TEST(GameStart, ALoadOfOneStepStillShowsDoneBeforeTheGameSceneTakesOver) {
  engine::HeadlessDriver driver(90, 160);
  engine::Scene& loaderScene = driver.CreateScene("Loader");
  engine::Object* holder = loaderScene.CreateObject("Loader");
  auto* text = holder->AddComponent<engine::TextMesh>();
  auto* loader = holder->AddComponent<SceneLoader>();
  loader->progressText = text;
  loader->gameSceneSteps = {[](engine::Scene& scene) { scene.CreateObject("Built"); }};
  std::vector<std::string> labels;
  for (int frame = 0; frame < 10 && !GameSceneActive(driver.runtime()); ++frame) {
    driver.Step();
    // Asked again after the step, because that step may have activated the game scene and ended
    // the loader's text.
    if (!GameSceneActive(driver.runtime())) labels.push_back(text->text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"0.0%", "done"}));
}

TEST(GameStart, AScreenVisitIsReportedForTheHomeScreenFirst) {
  // Outside the block on purpose: the run ends with the block, and its reports are read from the
  // folder afterwards.
  testing_support::TempDir dir;
  {
    GameSceneRun run(dir.path());
    ASSERT_TRUE(run.StepUntilHome());
  }
  std::ifstream first(dir / platform::Analytics::kFirstServiceFile);
  // The reporting starts, the player's kind of sign-in is reported, then the screens.
  std::string line;
  // Each getline takes the next report, so the order is checked along with the contents, and an
  // extra report in between would fail.
  ASSERT_TRUE(std::getline(first, line));
  EXPECT_EQ(nlohmann::json::parse(line).at("type"), "start_reporting");
  ASSERT_TRUE(std::getline(first, line));
  EXPECT_EQ(nlohmann::json::parse(line).at("label"), "GUEST");
  ASSERT_TRUE(std::getline(first, line));
  EXPECT_EQ(nlohmann::json::parse(line).at("screen"), "Home Screen");
  EXPECT_EQ(nlohmann::json::parse(line).at("type"), "screen_view");
}

// A delayed call names its method by address, so one of a method that does not exist is not
// built; what is left to go wrong is a call through a pointer of another component, which the
// engine refuses. Every screen the home screen leads to is visited for long enough that its
// delayed calls fall due.
TEST(GameStart, EveryDelayedCallOfTheScreensReachesAnExistingMethod) {
  testing_support::TempDir dir;
  GameSceneRun run(dir.path());
  ASSERT_TRUE(run.StepUntilHome());
  GameScreensHandler* sh = run.switcher();
  ASSERT_NE(sh, nullptr);
  auto settle = [&] {
    // Delayed calls may fall due after a transition has ended, so waiting for the transition alone
    // would miss them.
    run.driver.Step(300);  // five seconds
    while (sh->IsTransitionRunning()) run.driver.Step();
  };
  for (const ScreenRow& row : ScreenRows()) {
    // Screens with no direct transition from home are left out, as the change would show nothing.
    if (ScreenTransitionFor(S::HOME, row.type).kind == ScreenTransition::Kind::NONE) continue;
    sh->ChangeScreen(S::HOME, row.type);
    settle();
    sh->ChangeScreen(row.type, S::HOME);
    settle();
  }
  // The count runs over the whole tour, so one look at the end covers all the visits.
  EXPECT_EQ(sh->scene().invokes().refusedCalls(), 0);
}

TEST(GameStart, EveryBackButtonOfTheGameScreenLeadsToItsScreen) {
  struct Case {
    // A pointer to member can name the button before a game exists; each case then applies it to
    // the MainGameManager of its own new game.
    engine::Object* MainGameManager::*button;
    S leadsTo;
  };
  for (const Case& c : {Case{&MainGameManager::backButton, S::LEVEL},
                        Case{&MainGameManager::weeklybackButton, S::WEEKLY_LEVEL},
                        Case{&MainGameManager::exploreBackButton, S::EXPLORE},
                        Case{&MainGameManager::favoriteBackButton, S::FAVORITES}}) {
    SCOPED_TRACE(ScreenName(c.leadsTo));
    testing_support::TempDir dir;
    GameSceneRun run(dir.path());
    ASSERT_TRUE(run.StepUntilHome());
    GameScreensHandler* sh = run.switcher();
    auto settle = [&] {
      // Steps at least once, so the frame after the change runs even when no transition is under
      // way.
      do run.driver.Step();
      while (sh->IsTransitionRunning());
    };
    sh->ChangeScreen(S::HOME, S::GAME);
    settle();
    ASSERT_TRUE(sh->ScreenObject(S::GAME)->activeSelf());
    (sh->GetComponent<MainGameManager>()->*c.button)->GetComponent<CustomButtonEvent>()->CallOnPointerClick();
    // The click went straight to the button's event instead of through a tap, so it did not depend
    // on where the button lies on the screen.
    settle();
    EXPECT_TRUE(sh->ScreenObject(c.leadsTo)->activeSelf());
    EXPECT_FALSE(sh->ScreenObject(S::GAME)->activeSelf());
  }
}

// Starts each test on a ready home screen. A failed assertion in SetUp keeps the test body from
// running, so the tests do not go on with a game that never got there.
class BackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.StepUntilHome());
    sh = run.switcher();
  }
  void Back() {
    // The key press is seen by the game in the frame that follows, so the two belong together.
    run.driver.PressKey(engine::KeyCode::ESCAPE);
    run.driver.Step();
  }
  void Tap(const char* path) {
    // The path is looked up below the home screen's object, so this helper reaches home's own
    // buttons and popups only.
    run.driver.Tap(sh->ScreenObject(ScreenType::HOME)->FindChild(path)->transform().position().xy());
  }

  // The folder comes first because the run is initialized from its path and must be gone before
  // the folder is.
  testing_support::TempDir dir;
  GameSceneRun run{dir.path()};
  GameScreensHandler* sh = nullptr;
};

TEST_F(BackKey, OnTheHomeScreenOpensTheExitPopupWhoseButtonsStayOrQuit) {
  Back();
  ASSERT_TRUE(sh->exitPopup->activeSelf());
  Tap("Exit Popup/Panel/Stay Button");
  EXPECT_FALSE(sh->exitPopup->activeSelf());
  EXPECT_FALSE(run.driver.runtime().quitRequested());
  // Stay has closed the popup, so it is opened again to reach the other button.
  Back();
  Tap("Exit Popup/Panel/Quit Button");
  EXPECT_TRUE(run.driver.runtime().quitRequested());
}

TEST_F(BackKey, DoesNothingDuringATransitionOrOnAnyOtherScreen) {
  sh->ChangeScreen(S::HOME, S::SETTINGS);
  Back();
  EXPECT_FALSE(sh->exitPopup->activeSelf()) << "input is off while the fade runs";
  while (sh->IsTransitionRunning()) run.driver.Step();
  Back();
  EXPECT_TRUE(sh->ScreenObject(ScreenType::SETTINGS)->activeSelf()) << "the back key does not go back";
  EXPECT_FALSE(sh->exitPopup->activeInHierarchy());
  sh->ChangeScreen(S::SETTINGS, S::HOME);
  while (sh->IsTransitionRunning()) run.driver.Step();
  // Back on an idle home screen the same key works, which shows that the screen and the transition
  // held it back before.
  Back();
  EXPECT_TRUE(sh->exitPopup->activeSelf());
}

}  // namespace
}  // namespace lumevard
