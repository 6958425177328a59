#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "presentation/theme_handler.h"
#include "screens/level_manager.h"
#include "screens/simple_scroller.h"
#include "support/temp_dir.h"
#include "game_scene_run.h"

namespace lumevard {
namespace {

using S = ScreenType;
using screens_testing::GameSceneRun;

// The snow theme on the game scene as the program builds it.
class SnowTheme : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.StepUntilHome());
    sh = run.switcher();
    snow = sh->levelMan->snow;
    ASSERT_NE(snow, nullptr) << "the game scene has the snow of theme TH008";
  }
  void Change(S from, S to) {
    sh->ChangeScreen(from, to);
    while (sh->IsTransitionRunning()) run.driver.Step();
  }
  float FlakeHeight(int k) { return snow->transform().GetChild(k)->position().y; }
  // On the theme screen, as a player: the list scrolled to theme row `row` (1 to 8), tapped, and
  // back home.
  void ChooseTheme(int row) {
    run.driver.Tap(sh->object().scene().Find("Themes Button")->transform().position().xy());
    run.driver.Step(60);
    auto* list = dynamic_cast<SimpleScroller*>(ThemeHandler::Instance()->themeScroller);
    const engine::Vector2 middle = list->transform().position().xy();
    run.driver.Drag(middle, {middle.x, middle.y + (row > 4 ? 6.f : -6.f)}, 20);
    run.driver.Step(60);
    engine::Object* tapped = list->content->FindChild("Row" + std::to_string(row));
    ASSERT_TRUE(tapped->activeSelf());
    run.driver.Tap(tapped->transform().position().xy());
    Change(S::THEME, S::HOME);
  }

  testing_support::TempDir dir;
  GameSceneRun run{dir.path(), 450, 800};
  GameScreensHandler* sh = nullptr;
  engine::Object* snow = nullptr;
};

TEST_F(SnowTheme, ItSnowsOverTheScreensButNotOnTheBoardAndStopsWithAnotherTheme) {
  EXPECT_FALSE(snow->activeInHierarchy());
  ChooseTheme(8);
  ASSERT_EQ(ThemeHandler::Instance()->currentTheme->themeId, "TH008");
  ASSERT_TRUE(snow->activeInHierarchy());
  ASSERT_GT(snow->transform().childCount(), 0);
  // A flake that passes the bottom comes back at the top, so most of them, not each, are lower.
  const int flakes = snow->transform().childCount();
  std::vector<float> before;
  for (int k = 0; k < flakes; ++k) before.push_back(FlakeHeight(k));
  run.driver.Step(6);
  int fell = 0;
  for (int k = 0; k < flakes; ++k) fell += FlakeHeight(k) < before[k];
  EXPECT_GT(fell, flakes / 2) << "the flakes fall";

  Change(S::HOME, S::LEVEL);
  EXPECT_TRUE(snow->activeInHierarchy());
  Change(S::LEVEL, S::GAME);
  EXPECT_FALSE(snow->activeInHierarchy()) << "no snow on the board";
  Change(S::GAME, S::LEVEL);
  EXPECT_TRUE(snow->activeInHierarchy());
  Change(S::LEVEL, S::HOME);

  ChooseTheme(1);
  EXPECT_FALSE(snow->activeInHierarchy());
}

}  // namespace
}  // namespace lumevard
