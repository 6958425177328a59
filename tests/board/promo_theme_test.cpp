/*
 * Opens one level twice on the same scene, under presets 2 and 5, and compares the colours the
 * objects really show with the preset's pool colours. The second pass also proves that a screen
 * already coloured is coloured anew. The index travels from the theme container to the board and
 * on to its updater groups and rewarded-video buttons.
 */
#include <gtest/gtest.h>

#include "board_scene.h"
#include "engine/object.h"
#include "presentation/button_colors.h"
#include "presentation/rewarded_ad_button_handler.h"
#include "presentation/rewarded_joker_ad_button_handler.h"
#include "presentation/theme_tint.h"
#include "presentation/theme_updater_custom.h"

namespace lumevard::board_test {
namespace {

// Every opener colours the game screen and its hidden joker popup with one preset.
TEST(PromoTheme, ALevelOpenedWithThePlayersThemeColoursTheScreenAndTheHiddenPopupInIt) {
  BoardScene s({Level("0|3x3|123456789|1_2:0|213456789")}, 360, 640);
  s.Start();
  for (int theme : {2, 5}) {
    s.themes->currentThemeIndex = theme;
    // The -1 names no preset, so the board takes the index just put in the container.
    ASSERT_TRUE(s.Open(0, -1));
    EXPECT_EQ(s.board->currentThemeIndex, theme);
    const ThemeContainer::ThemePreset* preset = ThemeHandler::PresetAt(theme);
    ASSERT_FALSE(s.board->jokerStorePopup->activeSelf());
    // An empty group would let the inner loop pass without checking anything, hence the assertion
    // on it.
    for (const MainGameManager::ThemeUpdateGroup* group : {&s.board->gameFieldGroup, &s.board->jokerPopupGroup}) {
      ASSERT_FALSE(group->themeUpdaters.empty());
      for (const ThemeUpdaterCustom* updater : group->themeUpdaters) {
        EXPECT_EQ(updater->currentThemeIndex, theme);
        EXPECT_EQ(TintOf(updater->object(), updater->rendererType), PoolColor(preset, updater->colorPoolIndex))
            << updater->object().name << " in preset " << theme;
      }
    }
    EXPECT_EQ(s.board->rewardButton->currentThemeIndex, theme);
    EXPECT_EQ(s.board->rewardJokerRow->currentThemeIndex, theme);
    EXPECT_EQ(s.board->rewardJokerRow->buttons.front()->currentThemeIndex, theme);
  }
}

}  // namespace
}  // namespace lumevard::board_test
