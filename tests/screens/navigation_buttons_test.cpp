/*
 * Tries the buttons that change screens, one at a time, on a small scene with a screen switcher.
 * The fixture puts a button on the home screen and binds its pointer events. The tests touch it or
 * call its click directly, then check which screens are active and which colours the button took.
 * Expected colours come from the primary tier of a theme preset, the same tier the fixture gives
 * the button.
 */
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/texture_factory.h"
#include "presentation/custom_button_event.h"
#include "screens/game_type_selection_handler.h"
#include "screens/screen_changer.h"
#include "screens/screen_changer_custom.h"
#include "support/temp_dir.h"
#include "switcher_scene.h"

namespace lumevard {
namespace {

using S = ScreenType;
using screens_testing::SwitcherScene;

// The button is placed and touched at this one point, so both move together if it changes.
constexpr engine::Vector2 kAt{0, -2};

class NavigationButtons : public ::testing::Test {
 protected:
  // A button of kind `Handler` on the home screen, its pointer events bound as the builders bind them.
  template <class Handler>
  Handler* Button(bool shown = true) {
    engine::Object* button = game.Screen(S::HOME)->CreateChild("Button");
    // Inactive while it is put together, so the handler has its switcher, tier and events before
    // it is first enabled. With `shown` false it stays hidden until the test activates it.
    button->SetActive(false);
    button->transform().localPosition = {kAt.x, kAt.y, 0};
    button->AddComponent<engine::SpriteRenderer>()->sprite = engine::TextureFactory::Square(50);
    button->AddComponent<engine::BoxCollider>();
    auto* handler = button->AddComponent<Handler>();
    handler->sh = game.sh;
    handler->buttonTier = TIER_PRIMARY;
    auto* events = button->AddComponent<CustomButtonEvent>();
    events->onPointerDown.Bind(handler, &Handler::OnPointerDown);
    events->onPointerUp.Bind(handler, &Handler::OnPointerUp);
    events->onPointerClick.Bind(handler, &Handler::OnPointerClick);
    button->SetActive(shown);
    return handler;
  }
  engine::Color ColourOf(const engine::Behaviour* button) const {
    return button->GetComponent<engine::SpriteRenderer>()->color;
  }
  const ThemeContainer::ButtonEventColors& Tier(int preset) const {
    return game.themes->themeContainer->themePresets[static_cast<std::size_t>(preset)].buttonEventColors[TIER_PRIMARY];
  }

  testing_support::TempDir dir;
  SwitcherScene game{dir.path()};
};

TEST_F(NavigationButtons, AScreenButtonShowsItsPressAndItsClickRequestsItsChange) {
  auto* button = Button<ScreenChanger>();
  button->fromScreenType = S::HOME;
  button->toScreenType = S::SETTINGS;
  EXPECT_EQ(ColourOf(button), Tier(0).active);
  game.driver.TouchDown(kAt);
  // Press and release get a frame each, so the pressed colour can be seen between them.
  game.driver.Step();
  EXPECT_EQ(ColourOf(button), Tier(0).pressed);
  game.driver.TouchUp(kAt);
  game.driver.Step();
  EXPECT_EQ(ColourOf(button), Tier(0).active);
  EXPECT_TRUE(game.panelShown());
  game.Settle();
  EXPECT_TRUE(game.Screen(S::SETTINGS)->activeSelf());
}

TEST_F(NavigationButtons, AScreenButtonCanBeClickedByADelayedCall) {
  auto* button = Button<ScreenChanger>();
  button->fromScreenType = S::HOME;
  button->toScreenType = S::EXPLORE;
  button->Invoke(&ScreenChanger::OnPointerClick, 0.5f);
  // The half second has to run out between frame 29 and frame 31, which leaves a frame on either
  // side for rounding in the summed frame times.
  game.driver.Step(29);
  EXPECT_FALSE(game.Screen(S::EXPLORE)->activeSelf());
  game.driver.Step(2);
  EXPECT_TRUE(game.Screen(S::EXPLORE)->activeSelf());
}

TEST_F(NavigationButtons, AScreenButtonRecoloursWithTheThemeOnlyWhileShown) {
  auto* button = Button<ScreenChanger>(false);
  // TH003 is the third preset, index 2. The button is hidden during the change, so it can only
  // pick up the colours when it is enabled.
  game.themes->ThemeButtonPressed("TH003");
  game.driver.Step();
  button->object().SetActive(true);
  EXPECT_EQ(ColourOf(button), Tier(2).active) << "shown again, it takes the theme in use";
}

TEST_F(NavigationButtons, AModeButtonHandsItsModeToTheSwitcher) {
  auto* button = Button<GameTypeSelectionHandler>();
  // This button is given no pair of screens; the switcher picks the screen from the mode, and 4
  // leads to explore.
  button->_type = 4;
  game.driver.Tap(kAt);
  game.Settle();
  EXPECT_TRUE(game.Screen(S::EXPLORE)->activeSelf());
  EXPECT_FALSE(game.Screen(S::HOME)->activeSelf());
}

TEST_F(NavigationButtons, ACustomScreenButtonTakesTheColoursOfThePresetItIsGivenEvenWhileHidden) {
  auto* button = Button<ScreenChangerCustom>(false);
  button->fromScreenType = S::GAME;
  button->toScreenType = S::LEVEL;
  const engine::Color before = ColourOf(button);
  // A negative index names no preset: the colours stay as they are, yet the index is still
  // recorded.
  button->UpdateTheme(-1);
  EXPECT_EQ(ColourOf(button), before);
  EXPECT_EQ(button->currentThemeIndex, -1);
  button->UpdateTheme(4);
  EXPECT_EQ(ColourOf(button), Tier(4).active);
  game.themes->ThemeButtonPressed("TH002");
  button->object().SetActive(true);
  EXPECT_EQ(ColourOf(button), Tier(4).active) << "the theme in use does not matter to it";

  // The button's pair starts at the game screen while the button itself sits on home, so the game
  // screen is shown first and the click is called directly instead of tapped.
  game.ShowOnly(S::GAME);
  button->OnPointerClick();
  game.Settle();
  EXPECT_TRUE(game.Screen(S::LEVEL)->activeSelf());
}

TEST_F(NavigationButtons, AButtonWhosePairIsNotAnimatedOnlyReportsTheVisit) {
  auto* button = Button<ScreenChanger>();
  button->fromScreenType = S::HOME;
  button->toScreenType = S::FAVORITES;
  game.driver.Tap(kAt);
  // Long enough for a change to show if one had been started; the visit itself is seen only in the
  // last name reported to analytics.
  game.driver.Step(40);
  EXPECT_TRUE(game.Screen(S::HOME)->activeSelf());
  EXPECT_FALSE(game.Screen(S::FAVORITES)->activeSelf());
  EXPECT_EQ(game.Reported(platform::Analytics::kFirstServiceFile).back(), "Favorites Screen");
}

}  // namespace
}  // namespace lumevard
