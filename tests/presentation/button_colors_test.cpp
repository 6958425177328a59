/*
 * Checks the three functions that choose a button's colour for an occasion such as a press or a
 * change of theme. Each row names the kind of button, its phase, the occasion and the expected
 * colour, and the test body passes it to the matching function. Themed buttons use the colours of
 * their tier, phased ones choose among these by phase as well, and special-case ones depend on the
 * occasion alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "presentation/button_colors.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using engine::Color;
using O = ButtonOccasion;
using P = ButtonPhase;

// The four colours differ from one another, so picking the wrong one cannot pass by chance.
const ThemeContainer::ButtonEventColors kTier{Color::Hex(0x0000aa), Color::Hex(0x00aa00), Color::Hex(0xaa0000),
                                              Color::Hex(0x555555)};
const Color kActive = kTier.active, kDeactive = kTier.deactive, kPressed = kTier.pressed, kDisabled = kTier.disabled;
const Color kWhite{};
// An empty result means that the occasion brings no new colour and the button keeps the one it
// has.
const std::optional<Color> kKeeps;

enum class Kind { THEMED, PHASED, SPECIAL_CASE };

struct ColorCase {
  const char* what;
  Kind kind;
  // Read only for PHASED rows; the others carry ACTIVE as a filler.
  ButtonPhase phase;
  ButtonOccasion occasion;
  std::optional<Color> expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.what; }

class ButtonColorTiers : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ButtonColorTiers, GiveEachOccasionItsColour) {
  const ColorCase& c = GetParam();
  // SPECIAL_CASE is the final else, so a new Kind would end up there unless it gets a branch of
  // its own.
  const std::optional<Color> color = c.kind == Kind::THEMED   ? ThemedButtonColor(kTier, c.occasion)
                                     : c.kind == Kind::PHASED ? PhasedButtonColor(kTier, c.phase, c.occasion)
                                                              : SpecialCaseButtonColor(c.occasion);
  // Compares optionals: an empty one equals only another empty one, so a row that keeps its colour
  // fails if any colour is returned.
  EXPECT_EQ(color, c.expected);
}

// For phased buttons, DISABLED outweighs the press, release and click. The other two phases show
// the pressed colour while down and return to their own on release. A click turns DEACTIVE into
// the active colour, whereas themed and special-case buttons take no colour from a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonColorTiers,
    ::testing::Values(
        ColorCase{"themed created", Kind::THEMED, P::ACTIVE, O::CREATED, kActive},
        ColorCase{"themed enabled", Kind::THEMED, P::ACTIVE, O::ENABLED, kActive},
        ColorCase{"themed theme change", Kind::THEMED, P::ACTIVE, O::THEME_CHANGED, kActive},
        ColorCase{"themed down", Kind::THEMED, P::ACTIVE, O::POINTER_DOWN, kPressed},
        ColorCase{"themed up", Kind::THEMED, P::ACTIVE, O::POINTER_UP, kActive},
        ColorCase{"themed click keeps", Kind::THEMED, P::ACTIVE, O::POINTER_CLICK, kKeeps},
        ColorCase{"themed given a preset", Kind::THEMED, P::ACTIVE, O::UPDATE_THEME, kActive},
        ColorCase{"special created", Kind::SPECIAL_CASE, P::ACTIVE, O::CREATED, kWhite},
        ColorCase{"special enabled keeps", Kind::SPECIAL_CASE, P::ACTIVE, O::ENABLED, kKeeps},
        ColorCase{"special theme change keeps", Kind::SPECIAL_CASE, P::ACTIVE, O::THEME_CHANGED, kKeeps},
        ColorCase{"special down", Kind::SPECIAL_CASE, P::ACTIVE, O::POINTER_DOWN, kSpecialCasePressed},
        ColorCase{"special up", Kind::SPECIAL_CASE, P::ACTIVE, O::POINTER_UP, kWhite},
        ColorCase{"special click keeps", Kind::SPECIAL_CASE, P::ACTIVE, O::POINTER_CLICK, kKeeps},
        ColorCase{"active created", Kind::PHASED, P::ACTIVE, O::CREATED, kActive},
        ColorCase{"deactive created", Kind::PHASED, P::DEACTIVE, O::CREATED, kDeactive},
        ColorCase{"disabled enabled", Kind::PHASED, P::DISABLED, O::ENABLED, kDisabled},
        ColorCase{"active down", Kind::PHASED, P::ACTIVE, O::POINTER_DOWN, kPressed},
        ColorCase{"deactive down", Kind::PHASED, P::DEACTIVE, O::POINTER_DOWN, kPressed},
        ColorCase{"disabled down", Kind::PHASED, P::DISABLED, O::POINTER_DOWN, kDisabled},
        ColorCase{"deactive up", Kind::PHASED, P::DEACTIVE, O::POINTER_UP, kDeactive},
        ColorCase{"disabled up", Kind::PHASED, P::DISABLED, O::POINTER_UP, kDisabled},
        ColorCase{"active click", Kind::PHASED, P::ACTIVE, O::POINTER_CLICK, kActive},
        ColorCase{"deactive click ends active", Kind::PHASED, P::DEACTIVE, O::POINTER_CLICK, kActive},
        ColorCase{"disabled click", Kind::PHASED, P::DISABLED, O::POINTER_CLICK, kDisabled},
        ColorCase{"deactive given a preset", Kind::PHASED, P::DEACTIVE, O::UPDATE_THEME, kDeactive}),
    testing_support::CaseName<ColorCase>);

}  // namespace
}  // namespace lumevard
