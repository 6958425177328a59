/*
 * Checks the rule that picks a settings button's colour from its phase, its press type and the
 * occasion. An ordinary button takes its colours from the theme tier; a social one takes `kWhite`
 * or its own pressed colour and leaves theme changes alone. An empty result means that no colour
 * is picked, as for a disabled button that is pressed or clicked.
 */
#include <optional>

#include <gtest/gtest.h>

#include "presentation/settings_button_handler.h"

namespace lumevard {
namespace {

using engine::Color;
using Occasion = ButtonOccasion;
using Press = SettingsManager::ButtonPressType;

// The four colours all differ, so a wrong pick shows.
const ThemeContainer::ButtonEventColors kTier{Color::Hex(0x00aa00), Color::Hex(0x777777), Color::Hex(0x005500),
                                              Color::Hex(0xdddddd)};
const Color kWhite{};

struct ColorCase {
  const char* what;
  bool social;
  // A click has already changed the phase when the colour is asked for, so a toggle just switched
  // off comes in as DEACTIVE.
  ButtonPhase phase;  // after the occasion
  Press press;
  Occasion occasion;
  std::optional<Color> expected;
};

TEST(SettingsButtonColorTest, EachKindTakesItsColourOnEachOccasion) {
  const ColorCase cases[] = {
      {"created off", false, ButtonPhase::DEACTIVE, Press::TOGGLE, Occasion::CREATED, kTier.deactive},
      {"created disabled", false, ButtonPhase::DISABLED, Press::BUTTON, Occasion::CREATED, kTier.disabled},
      {"shown after a theme change", false, ButtonPhase::ACTIVE, Press::BUTTON, Occasion::THEME_CHANGED, kTier.active},
      {"pressed", false, ButtonPhase::DEACTIVE, Press::TOGGLE, Occasion::POINTER_DOWN, kTier.pressed},
      {"released off", false, ButtonPhase::DEACTIVE, Press::TOGGLE, Occasion::POINTER_UP, kTier.deactive},
      {"toggle clicked off", false, ButtonPhase::DEACTIVE, Press::TOGGLE, Occasion::POINTER_CLICK, kTier.deactive},
      {"plain button clicked", false, ButtonPhase::DEACTIVE, Press::BUTTON, Occasion::POINTER_CLICK, kTier.active},
      {"disabled pressed", false, ButtonPhase::DISABLED, Press::BUTTON, Occasion::POINTER_DOWN, std::nullopt},
      {"disabled clicked", false, ButtonPhase::DISABLED, Press::TOGGLE, Occasion::POINTER_CLICK, std::nullopt},
      {"sign-in created", true, ButtonPhase::DEACTIVE, Press::BUTTON, Occasion::CREATED, kWhite},
      {"sign-in pressed", true, ButtonPhase::ACTIVE, Press::BUTTON, Occasion::POINTER_DOWN, kSpecialCasePressed},
      {"sign-in clicked", true, ButtonPhase::ACTIVE, Press::BUTTON, Occasion::POINTER_CLICK, kWhite},
      {"sign-in ignores themes", true, ButtonPhase::ACTIVE, Press::BUTTON, Occasion::THEME_CHANGED, std::nullopt},
      {"sign-in disabled released", true, ButtonPhase::DISABLED, Press::BUTTON, Occasion::POINTER_UP, std::nullopt},
  };
  // After a click a toggle shows its new phase while a plain button goes back to active: with
  // DEACTIVE the first gives `deactive`, the second `active`.
  for (const ColorCase& c : cases)
    EXPECT_EQ(SettingsButtonColor(&kTier, c.social, c.phase, c.press, c.occasion), c.expected) << c.what;
  EXPECT_EQ(SettingsButtonColor(nullptr, false, ButtonPhase::ACTIVE, Press::BUTTON, Occasion::CREATED), std::nullopt)
      << "no theme tier: no colour";
}

}  // namespace
}  // namespace lumevard
