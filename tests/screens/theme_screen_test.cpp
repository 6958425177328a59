/*
 * Plays the theme screen by touch: SetUp taps its button on the home screen, and the tests then
 * drag and tap the list or measure its rows. Which rows are on show is read from their active
 * state, since the list switches off those out of its range. Rows are numbered from 1 to 8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "game_scene_run.h"
#include "presentation/theme_handler.h"
#include "screens/simple_scroller.h"
#include "support/temp_dir.h"

namespace lumevard {
namespace {

using screens_testing::GameSceneRun;

// A new player on the theme screen at phone size, reached from the home screen's button.
class ThemeScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.StepUntilHome(300));
    themes = ThemeHandler::Instance();
    // The cast gives access to the list's content, and gives null if the handler's scroller is of
    // another type.
    list = dynamic_cast<SimpleScroller*>(themes->themeScroller);
    engine::Object* button = run.switcher()->object().scene().Find("Themes Button");
    ASSERT_NE(button, nullptr);
    run.driver.Tap(button->transform().position().xy());
    run.driver.Step(60);
    ASSERT_TRUE(run.switcher()->ScreenObject(ScreenType::THEME)->activeSelf());
  }
  engine::Object* Row(int number) const { return list->content->FindChild("Row" + std::to_string(number)); }
  std::vector<int> ShownRows() const {
    std::vector<int> shown;
    for (int number = 1; number <= 8; ++number)
      if (Row(number)->activeSelf()) shown.push_back(number);
    return shown;
  }

  testing_support::TempDir dir;
  GameSceneRun run{dir.path(), 450, 800};
  ThemeHandler* themes = nullptr;
  SimpleScroller* list = nullptr;
};

TEST_F(ThemeScreen, TheListShowsWholeRowsScrollsToTheLastThemeAndATapChoosesARow) {
  const std::vector<int> first = ShownRows();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), 1);
  // Makes sure there is something to scroll; otherwise the drag below would prove nothing.
  EXPECT_LT(first.back(), 8) << "the rows do not all fit";

  const engine::Vector2 middle = list->transform().position().xy();
  // Moving the finger up brings the later rows into view. The 60 frames that follow let the list
  // come to rest before its rows are read.
  run.driver.Drag(middle, {middle.x, middle.y + 6}, 20);
  run.driver.Step(60);
  EXPECT_EQ(ShownRows().back(), 8);
  EXPECT_NE(ShownRows().front(), 1);

  // Longer than the first drag, to bring the list back to where row 2 can be tapped.
  run.driver.Drag(middle, {middle.x, middle.y - 8}, 20);
  run.driver.Step(60);
  ASSERT_TRUE(Row(2)->activeSelf());
  run.driver.Tap(Row(2)->transform().position().xy());
  EXPECT_EQ(themes->currentTheme->themeId, "TH002");
}

TEST_F(ThemeScreen, EveryThemesNameEndsBeforeItsOwnershipMark) {
  // Rows that are scrolled out of view are measured too, as their bounds are read without showing
  // them.
  for (int number = 1; number <= 8; ++number) {
    engine::Object* row = Row(number);
    const engine::TextMesh* name = row->FindChild("Name")->GetComponent<engine::TextMesh>();
    const engine::SpriteRenderer* mark = row->FindChild("Ownership")->GetComponent<engine::SpriteRenderer>();
    const engine::Rect text = name->localBounds(), tick = mark->localBounds();
    // The name and the mark each have their own transform, so the name's right edge and the mark's
    // left edge are compared as world positions.
    const float nameEnd = name->transform().TransformPoint({text.xMax(), 0, 0}).x;
    const float markStart = mark->transform().TransformPoint({tick.x, 0, 0}).x;
    EXPECT_LT(nameEnd, markStart) << "row " << number << ": " << name->text;
  }
}

}  // namespace
}  // namespace lumevard
