/*
 * Drives a GameScreensHandler through screen changes and checks what the player would meet: which
 * screens are active, whether input is on, how the fade panel looks and what analytics recorded.
 * The tests share one rhythm: a fresh scene or ShowOnly sets the start, ChangeScreen asks for the
 * change, driver.Step looks into the middle of it and Settle runs it out. Expected kinds and
 * screens come from ScreenTransitionFor, so the pair test follows the transition table instead of
 * repeating it. Player data such as tutorial flags and unlocked levels is set before the change,
 * because the outcome depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/main_game_manager.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "platform/analytics.h"
#include "presentation/stored_settings.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "switcher_scene.h"

namespace lumevard {
namespace {

using S = ScreenType;
using Kind = ScreenTransition::Kind;
using screens_testing::SwitcherScene;

class GameScreensHandlerTest : public ::testing::Test {
 protected:
  // Declared before the scene because the scene's initializer reads its path; members are
  // destroyed in reverse, so the folder also outlives the scene.
  testing_support::TempDir dir;
  SwitcherScene game{dir.path()};

  // An empty log gives an empty string, so a missing report fails the comparison instead of
  // calling back() on an empty vector.
  std::string LastReported(const char* file) const {
    const auto names = game.Reported(file);
    return names.empty() ? std::string() : names.back();
  }
};

std::string Pair(S from, S to) { return std::string(ScreenName(from)) + " -> " + std::string(ScreenName(to)); }

// How many frames a transition takes at 60 frames per second.
int ExpectedFrames(const ScreenTransition& t, const GameScreensHandler& sh) {
  // A fade covers a distance of 2, alpha 0 to 1 and back to 0, while a slide covers 1. A fade
  // speed of 4 would give 2 / 4 = 0.5 seconds, or 30 frames. A transition's own fadeSpeed wins
  // over the handler's.
  const float seconds = t.kind == Kind::FADE ? 2 / t.fadeSpeed.value_or(sh.fadeSpeed) : 1 / sh.positionSpeed;
  // Rounded to the nearest frame, so that a float product of 29.999 counts as 30, not 29.
  return static_cast<int>(std::lround(seconds * 60));
}

// Walks all ordered pairs, a screen to itself included, on one shared scene; ShowOnly resets the
// active screens before each pair.
TEST_F(GameScreensHandlerTest, EveryPairIsReportedAndRunsItsTransitionWithInputOffUntilItEnds) {
  for (int from = 0; from < kScreenTypeCount; ++from) {
    for (int to = 0; to < kScreenTypeCount; ++to) {
      const S fromType = static_cast<S>(from);
      const S toType = static_cast<S>(to);
      const ScreenTransition t = ScreenTransitionFor(fromType, toType);
      const bool animated = t.kind != Kind::NONE;
      // An animated pair starts from the screen its transition names as outgoing; a pair without a
      // transition has nothing to leave, so the requested screen stands.
      const S start = animated ? t.outgoing : fromType;
      game.ShowOnly(start);
      SCOPED_TRACE(Pair(fromType, toType));

      game.sh->ChangeScreen(fromType, toType);
      // Checked before any frame is stepped and before the split below: the report is made within
      // ChangeScreen, even for a pair that has no transition.
      EXPECT_EQ(LastReported(platform::Analytics::kFirstServiceFile), ScreenName(toType));
      EXPECT_EQ(LastReported(platform::Analytics::kSecondServiceFile), ScreenName(toType));
      if (!animated) {
        EXPECT_TRUE(game.inputAllowed());
        EXPECT_FALSE(game.sh->IsTransitionRunning());
        // Nothing may be switched for such a pair: the starting screen stays the one active
        // screen.
        for (int i = 0; i < kScreenTypeCount; ++i) EXPECT_EQ(game.screens[i]->activeSelf(), i == from);
        continue;
      }
      EXPECT_FALSE(game.inputAllowed());
      EXPECT_EQ(game.panelShown(), t.kind == Kind::FADE);
      game.driver.Step();
      EXPECT_FALSE(game.inputAllowed()) << "input stays off during the transition";

      // The 1 is the frame already stepped above. The tolerance of 2 allows for the step taken
      // inside ChangeScreen and for the frame in which the end is noticed.
      const int frames = 1 + game.Settle();
      EXPECT_NEAR(frames, ExpectedFrames(t, *game.sh), 2);
      EXPECT_TRUE(game.inputAllowed());
      EXPECT_FALSE(game.panelShown());
      EXPECT_TRUE(game.Screen(t.incoming)->activeSelf());
      EXPECT_FALSE(game.Screen(t.outgoing)->activeSelf());
      // Holds for both kinds: a slide has to bring its incoming screen to rest at the origin, and
      // a fade has to show it there.
      const engine::Vector3 at = game.Screen(t.incoming)->transform().position();
      EXPECT_NEAR(at.x, 0, 1e-5);
      EXPECT_NEAR(at.y, 0, 1e-5);
    }
  }
}

TEST_F(GameScreensHandlerTest, AFadeColoursThePanelFromTheThemeAndSwapsTheScreensBehindItAtFullCover) {
  game.sh->ChangeScreen(S::HOME, S::SETTINGS);
  const engine::Color fade = game.themes->currentTheme->colorPool[POOL_FADE];
  // Below any alpha, so the first pass of the strict comparison holds even if the panel starts at
  // 0.
  float last = -1;
  // Ends on the frame of full cover. Up to then alpha must rise with each step, or the loop fails
  // its expectation.
  while (game.panelAlpha() < 1) {
    EXPECT_GT(game.panelAlpha(), last);
    EXPECT_TRUE(game.Screen(S::HOME)->activeSelf()) << "the swap waits for the full panel";
    last = game.panelAlpha();
    game.driver.Step();
  }
  // The panel's alpha belongs to the fade, so it is set to 1 before the colours are compared.
  EXPECT_EQ(game.sh->fadePanel->color.WithAlpha(1), fade);
  // The swap and the first step back towards clear happen in the same frame, the one after full
  // cover.
  game.driver.Step();
  EXPECT_FALSE(game.Screen(S::HOME)->activeSelf());
  EXPECT_TRUE(game.Screen(S::SETTINGS)->activeSelf());
  EXPECT_LT(game.panelAlpha(), 1);
}

// Both screens have to move as one strip: a gap or an overlap between them would show as a change
// in their distance.
TEST_F(GameScreensHandlerTest, ASlideMovesBothScreensTheSameDistanceFromTheEdgeItNames) {
  // A portrait size of 9:16, set before the change because the slide takes its distance when it
  // starts; the expected distance is 10.24 world units.
  engine::Screen::width = 90;
  engine::Screen::height = 160;
  game.sh->ChangeScreen(S::HOME, S::LEVEL);
  // DOWN: the level list rises from a screen's height below while home leaves upwards; the
  // first step is taken at once.
  EXPECT_LT(game.Screen(S::LEVEL)->transform().position().y, -10);
  game.driver.Step(10);
  const float home = game.Screen(S::HOME)->transform().position().y;
  const float level = game.Screen(S::LEVEL)->transform().position().y;
  EXPECT_GT(home, 0);
  // The distance stays one screen height at any moment: with home at 4, the level list is at
  // -6.24.
  EXPECT_NEAR(home - level, 10.24f, 1e-4);
  game.Settle();
  EXPECT_NEAR(game.Screen(S::HOME)->transform().position().y, 10.24f, 1e-4) << "home is left where it went";
}

// Shows that a fade advances by scaled time, so pausing the game also pauses a transition, with
// input still off.
TEST_F(GameScreensHandlerTest, AFadeStandsStillWhileTheTimeScaleIsZero) {
  game.sh->ChangeScreen(S::HOME, S::SETTINGS);
  game.driver.Step(5);
  const float alpha = game.panelAlpha();
  engine::Time::timeScale = 0;
  game.driver.Step(30);
  // Exact equality is right here: with a time scale of 0 each step adds nothing, so no rounding
  // can creep in.
  EXPECT_EQ(game.panelAlpha(), alpha);
  EXPECT_FALSE(game.inputAllowed());
  // Needed before Settle, as the fade cannot finish while scaled time stands still. The value is
  // static, so it would also carry over into later tests.
  engine::Time::timeScale = 1;
  game.Settle();
  EXPECT_TRUE(game.Screen(S::SETTINGS)->activeSelf());
}

// Stopping a transition takes on its cleanup too. Without it the player would be left behind a
// half-covered panel with input off.
TEST_F(GameScreensHandlerTest, AStoppedTransitionThatNothingReplacesGivesInputBackAndHidesThePanel) {
  game.ShowOnly(S::GAME);
  game.sh->ChangeScreen(S::GAME, S::LEVEL);
  game.driver.Step(10);
  ASSERT_TRUE(game.panelShown());
  // Not a pair of the table: it stops the fade and starts nothing.
  game.sh->ChangeScreen(S::GAME, S::HOME);
  // The visit is reported although no transition follows, so the report does not tell whether the
  // screen was really shown.
  EXPECT_EQ(LastReported(platform::Analytics::kFirstServiceFile), "Home Screen");
  EXPECT_FALSE(game.sh->IsTransitionRunning());
  EXPECT_TRUE(game.inputAllowed());
  EXPECT_FALSE(game.panelShown());
  // Gives a fade that had wrongly survived the time to reach full cover and swap.
  game.driver.Step(60);
  EXPECT_TRUE(game.Screen(S::GAME)->activeSelf()) << "the stopped fade never reached its swap";
  EXPECT_FALSE(game.Screen(S::LEVEL)->activeSelf());
}

TEST_F(GameScreensHandlerTest, ATransitionInterruptedByAnotherGivesWayToItFromItsFirstStep) {
  game.sh->ChangeScreen(S::HOME, S::SETTINGS);
  game.driver.Step(8);
  // Makes the next check meaningful: a new fade that carried on from the old alpha would be above
  // 0.3, far from a single step.
  ASSERT_GT(game.panelAlpha(), 0.3f);
  game.sh->ChangeScreen(S::SETTINGS, S::HOME);
  // At 60 frames per second and a fade speed of 3, for example, one step is 3 / 60 = 0.05.
  EXPECT_NEAR(game.panelAlpha(), engine::Time::deltaTime * game.sh->fadeSpeed, 1e-5)
      << "the new fade starts from a clear panel and takes its first step at once";
  EXPECT_FALSE(game.inputAllowed());
  game.Settle();
  EXPECT_TRUE(game.Screen(S::HOME)->activeSelf());
  EXPECT_TRUE(game.inputAllowed());
  EXPECT_FALSE(game.panelShown());

  // A slide that replaces a fade leaves no panel behind.
  game.sh->ChangeScreen(S::HOME, S::SETTINGS);
  // Far enough into the fade for the panel to be visible when the slide replaces it.
  game.driver.Step(8);
  game.sh->ChangeScreen(S::HOME, S::THEME);
  // No frame is stepped in between, so ChangeScreen itself must hide the panel.
  EXPECT_FALSE(game.panelShown());
  game.Settle();
  EXPECT_TRUE(game.Screen(S::THEME)->activeSelf());
  EXPECT_TRUE(game.inputAllowed());
}

// Explore is the exception to the rule that a new change replaces the running one: both run to
// their end, which leaves both destinations active.
TEST_F(GameScreensHandlerTest, AChangeTowardsExploreRunsBesideTheTransitionAlreadyRunning) {
  game.sh->ChangeScreen(S::HOME, S::SETTINGS);
  game.driver.Step(3);
  game.sh->ChangeScreen(S::HOME, S::EXPLORE);
  game.driver.Step();
  EXPECT_TRUE(game.panelShown()) << "the fade runs on";
  EXPECT_TRUE(game.Screen(S::EXPLORE)->activeSelf());
  game.Settle();
  EXPECT_TRUE(game.Screen(S::SETTINGS)->activeSelf());
  EXPECT_TRUE(game.Screen(S::EXPLORE)->activeSelf());
  EXPECT_TRUE(game.inputAllowed());
}

TEST_F(GameScreensHandlerTest, ReturningFromTheBoardToAListAddsALevelOpenPoint) {
  struct Case {
    S to;
    int points;
  } cases[] = {{S::LEVEL, 1}, {S::MY_LEVELS, 1}, {S::EXPLORE, 1}, {S::FAVORITES, 1}, {S::WEEKLY_LEVEL, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenName(c.to));
    // The scene is shared by the cases, so without this reset the points would add up and the
    // second case would see 2.
    game.profile->currentAdPoints = 0;
    // The previous case ended on its list, so the board has to be put back as the starting screen.
    game.ShowOnly(S::GAME);
    game.sh->ChangeScreen(S::GAME, c.to);
    game.Settle();
    EXPECT_EQ(game.profile->currentAdPoints, c.points);
  }
}

// One row of player state and the expected answer; what gives the test case its name.
struct PlaymodeCase {
  const char* what;
  bool asked;
  int playmode;
  int linearUnlocked;
  int diagonalUnlocked;
  // 0 is the linear pack and 1 the diagonal one, and it decides which of the two unlocked counts
  // is weighed.
  int shownPack;
  bool expectAsked;
};

// Has no members because each case builds its own scene in the test body, so nothing asked in one
// case is remembered in the next.
class PlaymodeQuestion : public ::testing::TestWithParam<PlaymodeCase> {};

TEST_P(PlaymodeQuestion, IsAskedOnceAfterTheSlideToTheLevelListInSoftPlayFarEnoughIntoThePack) {
  const PlaymodeCase& c = GetParam();
  testing_support::TempDir dir;
  SwitcherScene game(dir.path());
  game.profile->isPlaymodeAsked = c.asked;
  game.settings->playmode = c.playmode;
  game.profile->userData.linearUnlocked = c.linearUnlocked;
  game.profile->userData.diagonalUnlocked = c.diagonalUnlocked;
  game.levels->LevelTypeSelected(c.shownPack);
  game.sh->ChangeScreen(S::HOME, S::LEVEL);
  game.Settle();
  EXPECT_EQ(game.sh->playmodePopup->activeSelf(), c.expectAsked);
  // The key is stored when the question is asked. In the already asked case the flag is set in
  // memory alone, so the key stays absent.
  EXPECT_EQ(engine::Prefs::HasKey(kPlaymodeAskedKey), c.expectAsked);
  // Asking sets the flag, and a flag that was set before stays set.
  EXPECT_EQ(game.profile->isPlaymodeAsked, c.asked || c.expectAsked);
}

// The limit is inclusive: 10 unlocked levels ask, 9 do not. The row with 9 linear and 40 diagonal
// levels shows that the other pack's progress does not help, and the row with 40 and 3 shows the
// same the other way round.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaymodeQuestion,
    ::testing::Values(PlaymodeCase{"linear pack at the ask factor", false, 0, 10, 0, 0, true},
                      PlaymodeCase{"linear pack below the ask factor", false, 0, 9, 40, 0, false},
                      PlaymodeCase{"diagonal pack at the ask factor", false, 0, 0, 10, 1, true},
                      PlaymodeCase{"diagonal pack counts its own progress", false, 0, 40, 3, 1, false},
                      PlaymodeCase{"already asked", true, 0, 40, 40, 0, false},
                      PlaymodeCase{"challenge play", false, 1, 40, 40, 0, false}),
    testing_support::CaseName<PlaymodeCase>);

TEST_F(GameScreensHandlerTest, ThePlaymodeQuestionIsNotAskedByOtherWaysToTheLevelList) {
  // Well past the limit of 10, so the route from the board is what keeps the question away.
  game.profile->userData.linearUnlocked = 50;
  game.ShowOnly(S::GAME);
  game.sh->ChangeScreen(S::GAME, S::LEVEL);
  game.Settle();
  EXPECT_FALSE(game.sh->playmodePopup->activeSelf());
}

TEST_F(GameScreensHandlerTest, BackgroundsCoverTheViewAndFollowASizeChangeInTheNextFrame) {
  // Whether the screen's background covers the whole view.
  const auto covers = [&](S type) {
    const engine::Object* picture = game.Screen(type)->FindChild("Background");
    const auto* sr = picture->GetComponent<engine::SpriteRenderer>();
    // The sprite's local rectangle is scaled and moved into world units. In a view 6 wide, the
    // left edge must lie at -3 or less and the right edge at 3 or more, give or take 0.001.
    const engine::Rect local = sr->localBounds();
    const engine::Vector3 at = picture->transform().position(), scale = picture->transform().lossyScale();
    const float halfW = game.driver.view().worldWidth() / 2, halfH = game.driver.view().worldHeight() / 2;
    const float left = at.x + local.x * scale.x, bottom = at.y + local.y * scale.y;
    return left <= -halfW + 1e-3f && left + local.width * scale.x >= halfW - 1e-3f && bottom <= -halfH + 1e-3f &&
           bottom + local.height * scale.y >= halfH - 1e-3f;
  };
  // Width to height goes from 0.56 to a wider 0.75 and then a narrower 0.43, so the background has
  // to adapt in both directions.
  for (auto [width, height] : {std::pair{360, 640}, std::pair{480, 640}, std::pair{300, 700}}) {
    game.driver.backend().Resize(width, height);
    game.driver.Step();
    for (S type : {S::HOME, S::SETTINGS, S::LEVEL}) EXPECT_TRUE(covers(type)) << width << "x" << height << " " << ScreenName(type);
  }
}

// One press of a home mode button. A pack of -1 means that no pack is checked, and a null
// buttonEvent means that no button report may appear.
struct ModeCase {
  const char* what;
  int mode;
  bool tutorialsDone;
  S shownAfter;
  int pack;
  const char* buttonEvent = nullptr;  // the label of the button's analytics event, if it has one
};

// The labels of the player's actions reported to the first analytics service, in order.
std::vector<std::string> ButtonEvents(const std::filesystem::path& folder) {
  std::vector<std::string> labels;
  std::ifstream in(folder / platform::Analytics::kFirstServiceFile);
  for (std::string line; std::getline(in, line);) {
    // Each line of the file is one JSON object of its own, so the lines are parsed one by one.
    const nlohmann::json report = nlohmann::json::parse(line);
    // Reports without a category, such as screen visits, fall back to an empty string and are
    // skipped; a button report without a label throws and fails the test.
    if (report.value("category", "") == "Button") labels.push_back(report.at("label"));
  }
  return labels;
}

class HomeModeButtons : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HomeModeButtons, LeadToTheirScreens) {
  const ModeCase& c = GetParam();
  testing_support::TempDir dir;
  SwitcherScene game(dir.path());
  game.profile->isLinearTutorialDone = c.tutorialsDone;
  game.profile->isDiagonalTutorialDone = c.tutorialsDone;
  game.sh->GameTypeSelected(c.mode);
  game.Settle();
  for (int i = 0; i < kScreenTypeCount; ++i)
    EXPECT_EQ(game.screens[i]->activeSelf(), i == static_cast<int>(c.shownAfter)) << ScreenName(static_cast<S>(i));
  // A tutorial goes straight to the board, so the pack shows in the board's isDiagonal; otherwise
  // it shows in the level list's orientation.
  if (c.pack >= 0 && c.shownAfter == S::GAME) {
    EXPECT_EQ(game.sh->GetComponent<MainGameManager>()->isDiagonal, c.pack == 1) << "the pack's own tutorial board";
  } else if (c.pack >= 0) {
    EXPECT_EQ(game.levels->orientation, c.pack);
  }
  // Compares the whole list, so a surplus or repeated report fails as well as a missing one.
  EXPECT_EQ(ButtonEvents(dir.path()), c.buttonEvent ? std::vector<std::string>{c.buttonEvent} : std::vector<std::string>{});
}

// Three rows stay on the home screen, and the report tells them apart: a guest's weekly or my
// levels press is recorded, while the unknown mode 5 leaves no trace.
INSTANTIATE_TEST_SUITE_P(Cases, HomeModeButtons,
                         ::testing::Values(ModeCase{"linear pack", 0, true, S::LEVEL, 0},
                                           ModeCase{"diagonal pack", 1, true, S::LEVEL, 1},
                                           // a pack's tutorial is played on the board first
                                           ModeCase{"linear tutorial", 0, false, S::GAME, 0},
                                           ModeCase{"diagonal tutorial", 1, false, S::GAME, 1},
                                           // a guest is asked to sign in first
                                           ModeCase{"weekly challenge of a guest", 2, false, S::HOME, -1, "Weekly Button"},
                                           ModeCase{"my levels of a guest", 3, false, S::HOME, -1, "My Levels Button"},
                                           ModeCase{"explore", 4, false, S::EXPLORE, -1},
                                           ModeCase{"no such mode", 5, true, S::HOME, -1}),
                         testing_support::CaseName<ModeCase>);

}  // namespace
}  // namespace lumevard
