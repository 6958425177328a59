/*
 * Presses buttons in a headless themed scene and checks their colour after each step. Button()
 * builds the object and binds its pointer events to the handler, Start() brings the scene up,
 * Choose() switches the player's theme, and Down() and Up() send a touch followed by a frame. Each
 * test creates its button before Start(). Together they set handlers that follow the player's
 * theme against special-case and preset ones that do not, and cover releases that go astray and a
 * tier that the theme lacks.
 */
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "presentation/custom_button_event.h"
#include "presentation/simple_button_handler.h"
#include "presentation/simple_button_handler_custom.h"
#include "presentation/simple_button_handler_custom2.h"
#include "support/log_capture.h"
#include "theme_scene.h"

namespace lumevard {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Vector2 kAt{0, -1};
// Five units above the button, outside its area.
constexpr Vector2 kAway{0, 4};
// Given to the button before its handler exists; seeing it later means that nothing has coloured
// the button.
const Color kUntouched = Color::Hex(0x123456);

// Buttons on the theme scene, pressed through the touch dispatcher.
class ButtonHandlers : public ::testing::Test {
 protected:
  // A button of kind `Handler` on a sprite (or a text), its pointer events bound to the handler.
  template <class Handler, class Tinted = engine::SpriteRenderer>
  Handler* Button(bool shown = true) {
    engine::Object* button = game.scene.CreateObject("Button");
    button->transform().localPosition = {kAt.x, kAt.y, 0};
    button->SetActive(shown);
    auto* tinted = button->AddComponent<Tinted>();
    tinted->color = kUntouched;
    // The branch is dropped at compile time for other types, so a text needs no sprite member.
    if constexpr (std::is_same_v<Tinted, engine::SpriteRenderer>) tinted->sprite = engine::TextureFactory::Square(50);
    button->AddComponent<engine::BoxCollider>();
    auto* handler = button->AddComponent<Handler>();
    handler->buttonTier = TIER_PRIMARY;
    auto* events = button->AddComponent<CustomButtonEvent>();
    events->onPointerDown.Bind(handler, &Handler::OnPointerDown);
    events->onPointerUp.Bind(handler, &Handler::OnPointerUp);
    events->onPointerClick.Bind(handler, &Handler::OnPointerClick);
    // Hides the type of the tinted component, so color() reads sprites and texts alike. Another
    // call to Button() would redirect it to the newer button.
    colorOf = [tinted] { return tinted->color; };
    return handler;
  }

  // Presets count from 0: TH001 is compared with Tier(0) and TH002 with Tier(1).
  const ThemeContainer::ButtonEventColors& Tier(int preset) const {
    return game.container->themePresets[static_cast<std::size_t>(preset)].buttonEventColors[TIER_PRIMARY];
  }
  Color color() const { return colorOf(); }
  void Down(Vector2 at = kAt) { game.driver.TouchDown(at), game.driver.Step(); }
  void Up(Vector2 at = kAt) { game.driver.TouchUp(at), game.driver.Step(); }

  ThemeScene game;
  std::function<Color()> colorOf;
};

TEST_F(ButtonHandlers, AThemedButtonFollowsTheThemeWhileShownAndCatchesUpWhenShownAgain) {
  SimpleButtonHandler* button = Button<SimpleButtonHandler>();
  game.Start();
  EXPECT_EQ(color(), Tier(0).active);
  game.Choose("TH002");
  EXPECT_EQ(color(), Tier(1).active);
  button->object().SetActive(false);
  game.Choose("TH001");
  EXPECT_EQ(color(), Tier(1).active) << "hidden: not following";
  // Showing the button again must apply the current theme, since the change made while it was
  // hidden passed it by.
  button->object().SetActive(true);
  EXPECT_EQ(color(), Tier(0).active);
}

TEST_F(ButtonHandlers, AThemedButtonReleasedOutsideItsAreaRests) {
  Button<SimpleButtonHandler>();
  game.Start();
  Down();
  EXPECT_EQ(color(), Tier(0).pressed);
  game.driver.TouchMove(kAway);
  game.driver.Step();
  // The finger is lifted off the button, yet the handler must still return it to its resting
  // colour.
  Up(kAway);
  EXPECT_EQ(color(), Tier(0).active);
}

TEST_F(ButtonHandlers, AButtonReleasedWhileInputIsBlockedStaysPressedUntilTheThemeChanges) {
  Button<SimpleButtonHandler>();
  game.Start();
  Down();
  game.input->allowInput = false;
  Up();
  // Allowing input again does not deliver the missed release late, so the pressed colour stays.
  game.input->allowInput = true;
  game.driver.Step();
  EXPECT_EQ(color(), Tier(0).pressed);
  // TH001 is already the theme in use; choosing it again still recolours the button.
  game.Choose("TH001");
  EXPECT_EQ(color(), Tier(0).active);
}

TEST_F(ButtonHandlers, ASpecialCaseButtonIsWhiteAndGreyUnderEveryThemeAndNeverListens) {
  auto* button = Button<SimpleButtonHandler>(false);
  // Set while the button is hidden, before its first enabling could subscribe it to theme changes.
  button->isSpecialCase = true;
  game.Start();
  // Counted after Start so that the listeners of the scene itself are included; showing the button
  // must add none.
  const std::size_t listeners = game.themes->OnThemeChanged.subscriberCount();
  button->object().SetActive(true);
  EXPECT_EQ(game.themes->OnThemeChanged.subscriberCount(), listeners);
  EXPECT_EQ(color(), Color{});
  game.Choose("TH002");
  Down();
  EXPECT_EQ(color(), kSpecialCasePressed);
  Up();
  EXPECT_EQ(color(), Color{});
}

TEST_F(ButtonHandlers, APresetButtonColoursNothingUntilGivenAPresetThenUsesOnlyThatOne) {
  auto* button = Button<SimpleButtonHandlerCustom>(false);
  game.Start();
  // -1 selects no preset: here the original colour stays, and further down preset 5 does.
  button->UpdateTheme(-1);
  EXPECT_EQ(color(), kUntouched);
  button->UpdateTheme(5);
  EXPECT_EQ(color(), Tier(5).active) << "coloured while hidden, never shown";
  button->UpdateTheme(-1);
  EXPECT_EQ(color(), Tier(5).active);
  button->object().SetActive(true);
  Down();
  EXPECT_EQ(color(), Tier(5).pressed);
  Up();
  EXPECT_EQ(color(), Tier(5).active);
  game.Choose("TH002");
  EXPECT_EQ(color(), Tier(5).active) << "the player's theme does not reach it";
}

TEST_F(ButtonHandlers, APhasedButtonClickedWhileNotChosenEndsActive) {
  auto* button = Button<SimpleButtonHandlerCustom2>();
  button->buttonPhase = ButtonPhase::DEACTIVE;
  button->UpdateTheme(2);
  game.Start();
  EXPECT_EQ(color(), Tier(2).deactive);
  Down();
  EXPECT_EQ(color(), Tier(2).pressed);
  // The release alone would bring back the deactive colour; the click that goes with it makes the
  // button active, so it must have the last word.
  Up();
  EXPECT_EQ(color(), Tier(2).active);
}

TEST_F(ButtonHandlers, ADisabledPhasedTextButtonStaysDisabledThroughAPress) {
  auto* button = Button<SimpleButtonHandlerForTextCustom2, engine::TextMesh>();
  button->buttonPhase = ButtonPhase::DISABLED;
  button->UpdateTheme(4);
  game.Start();
  EXPECT_EQ(color(), Tier(4).disabled);
  Down();
  EXPECT_EQ(color(), Tier(4).disabled);
  Up();
  EXPECT_EQ(color(), Tier(4).disabled);
}

TEST_F(ButtonHandlers, AButtonOfATierTheThemeLacksKeepsItsColourAndSaysSo) {
  auto* button = Button<SimpleButtonHandler>(false);
  button->buttonTier = 40;
  // Created before Start, so an error is caught whether it comes from starting the scene or from
  // showing the button.
  testing_support::LogCapture log;
  game.Start();
  button->object().SetActive(true);
  EXPECT_EQ(color(), kUntouched);
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_EQ(log.Errors()[0], "button: theme TH001 has no button tier 40");
}

}  // namespace
}  // namespace lumevard
