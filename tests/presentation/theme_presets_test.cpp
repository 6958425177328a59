/*
 * Checks the built-in theme presets as data, without a scene: that each is complete, that its
 * colours can be told apart, and that the problem finders describe a damaged preset exactly. The
 * tests in EveryPreset run once for each index from 0 to 7 and read one shared list. Those that
 * damage a preset work on their own fresh copy, so no damage reaches another test. A finder's
 * empty string means that nothing is wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "presentation/theme_presets.h"
#include "support/case_name.h"

namespace lumevard {
namespace {

using engine::Color;
using Preset = ThemeContainer::ThemePreset;

// A rough perceived distance between two colours over a ground (alpha blended onto it).
float Distance(Color a, Color b, Color ground) {
  // Blends by alpha: a channel of 1 at alpha 0.5 over a ground of 0.2 becomes 0.5 + 0.1 = 0.6. Two
  // translucent colours are thus compared as they look on that ground.
  const auto over = [&](Color c) {
    return Color{c.r * c.a + ground.r * (1 - c.a), c.g * c.a + ground.g * (1 - c.a), c.b * c.a + ground.b * (1 - c.a)};
  };
  const Color x = over(a), y = over(b);
  // The weights add up to 9, so black and white lie 3 apart, and greys differing by 0.1 lie 0.3
  // apart. The limits in the tests below are on this scale.
  return std::sqrt(2 * std::pow(x.r - y.r, 2.f) + 4 * std::pow(x.g - y.g, 2.f) + 3 * std::pow(x.b - y.b, 2.f));
}

class EveryPreset : public ::testing::TestWithParam<int> {
 protected:
  // Built on first use and then shared by all the parameterised tests, so the presets and their
  // sprites are not made again for each one.
  static const std::vector<Preset>& presets() {
    static const std::vector<Preset> all = BuiltInThemePresets();
    return all;
  }
  const Preset& preset() const { return presets()[static_cast<std::size_t>(GetParam())]; }
};

TEST_P(EveryPreset, IsCompleteForTheBoardTheButtonsAndTheFades) {
  EXPECT_EQ(FindThemePresetProblem(preset(), BUTTON_TIERS), "");
  // Index 0 must hold TH001 and index 7 TH008; putting a single digit after "TH00" is enough for
  // eight presets.
  EXPECT_EQ(preset().themeId, "TH00" + std::to_string(GetParam() + 1));
}

TEST_P(EveryPreset, DotsOfDifferentCodesAreTellableApartAndFromTheEmptyCell) {
  const Preset& p = preset();
  const engine::Texture& background = *p.backgroundSprite->texture;
  const Color middle = background.GetPixel(background.width() / 2, background.height() / 2);
  // The background sprite is tinted by multiplication, so a pixel channel of 0.5 under a tint of
  // 0.8 gives a ground of 0.4. The centre pixel stands for the whole picture.
  const Color ground{middle.r * p.backgroundColor.r, middle.g * p.backgroundColor.g, middle.b * p.backgroundColor.b};
  // Both bounds include kColorCodes, because circleColors has an entry for the empty cell besides
  // those of the codes. Starting b at a + 1 compares each pair once and no colour with itself.
  for (int a = 0; a <= ThemeContainer::kColorCodes; ++a)
    for (int b = a + 1; b <= ThemeContainer::kColorCodes; ++b)
      EXPECT_GT(Distance(p.circleColors[a], p.circleColors[b], ground), 0.25f) << "codes " << a << " and " << b;
}

TEST_P(EveryPreset, EveryButtonTierShowsAPressAndItsPhases) {
  const Preset& p = preset();
  for (std::size_t tier = 0; tier < p.buttonEventColors.size(); ++tier) {
    // Labels stand on primary buttons, every other tier on the screen's ground.
    const Color ground = tier == TIER_LABEL ? p.buttonEventColors[TIER_PRIMARY].active : p.colorPool[POOL_SCREEN];
    const auto& t = p.buttonEventColors[tier];
    // Each phase is compared with the active colour only; pressed, disabled and deactive may
    // resemble one another.
    EXPECT_GT(Distance(t.active, t.pressed, ground), 0.05f) << "tier " << tier;
    EXPECT_GT(Distance(t.active, t.disabled, ground), 0.05f) << "tier " << tier;
    EXPECT_GT(Distance(t.active, t.deactive, ground), 0.05f) << "tier " << tier;
  }
}

TEST_P(EveryPreset, TextStandsOutOnScreensCardsAndPopups) {
  const std::vector<Color>& pool = preset().colorPool;
  // The ground matters only for translucent colours: at alpha 1 its share is 0. Between greys, 0.8
  // asks for a difference of about 0.27 per channel.
  EXPECT_GT(Distance(pool[POOL_TEXT], pool[POOL_SCREEN], {}), 0.8f);
  EXPECT_GT(Distance(pool[POOL_CARD_TEXT], pool[POOL_CARD], {}), 0.8f);
  EXPECT_GT(Distance(pool[POOL_POPUP_TEXT], pool[POOL_POPUP], {}), 0.8f);
}

// Range leaves out its end, so the indexes are 0 to 7, and index 7 is reported as TH008.
INSTANTIATE_TEST_SUITE_P(BuiltInThemes, EveryPreset, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& param) { return "TH00" + std::to_string(param.param + 1); });

TEST(BuiltInThemePresets, AreEightDistinctThemesStartingWithTheDefault) {
  const std::vector<Preset> presets = BuiltInThemePresets();
  ASSERT_EQ(presets.size(), 8u);
  EXPECT_EQ(FindThemePresetsProblem(presets, BUTTON_TIERS), "");
  for (std::size_t a = 0; a < presets.size(); ++a)
    for (std::size_t b = a + 1; b < presets.size(); ++b) {
      EXPECT_NE(presets[a].themeName, presets[b].themeName);
      EXPECT_NE(presets[a].colorPool[POOL_SCREEN], presets[b].colorPool[POOL_SCREEN]) << a << " and " << b;
    }
}

struct ProblemCase {
  const char* what;
  std::function<void(Preset&)> spoil;
  const char* expected;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.what; }

class PresetProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(PresetProblems, AreNamed) {
  // A copy of the third preset, made anew for each case, so `spoil` may change it freely.
  Preset p = BuiltInThemePresets()[2];
  GetParam().spoil(p);
  EXPECT_EQ(FindThemePresetProblem(p, BUTTON_TIERS), GetParam().expected);
}

// The size cases leave a list exactly one entry short, such as 14 of 15 pool colours, to test the
// limit itself. The sprite cases keep the size and empty one place, which a check of sizes alone
// would miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetProblems,
    ::testing::Values(
        ProblemCase{"no id", [](Preset& p) { p.themeId.clear(); }, "no theme id"},
        ProblemCase{"a dot colour short", [](Preset& p) { p.circleColors.pop_back(); },
                    "circleColors holds 9 entries, needs 10"},
        ProblemCase{"a line colour short", [](Preset& p) { p.lineColors.resize(8); },
                    "lineColors holds 8 entries, needs 9"},
        ProblemCase{"the fade colour missing", [](Preset& p) { p.colorPool.resize(14); },
                    "colorPool holds 14 entries, needs 15"},
        ProblemCase{"a tier short", [](Preset& p) { p.buttonEventColors.pop_back(); },
                    "buttonEventColors holds 4 entries, needs 5"},
        ProblemCase{"a frame piece short", [](Preset& p) { p.diagonalFrameSprites.resize(7); },
                    "diagonalFrameSprites holds 7 entries, needs 8"},
        ProblemCase{"a dot sprite missing", [](Preset& p) { p.circleSprites[4] = nullptr; },
                    "circleSprites has a sprite missing"},
        ProblemCase{"no background", [](Preset& p) { p.backgroundSprite = nullptr; },
                    "backgroundSprite has a sprite missing"}),
    testing_support::CaseName<ProblemCase>);

TEST(PresetListProblems, NameThePresetAndRefuseARepeatedId) {
  std::vector<Preset> presets = BuiltInThemePresets();
  // Preset 1 already has this id, and the message blames the later of the two, preset 5.
  presets[5].themeId = "TH002";
  EXPECT_EQ(FindThemePresetsProblem(presets, BUTTON_TIERS), "theme preset 5 (TH002): its id is used by an earlier preset");
  // Puts the right id back, so the next message can have only one cause.
  presets[5].themeId = "TH006";
  presets[3].silhouetteCircleColors.clear();
  EXPECT_EQ(FindThemePresetsProblem(presets, BUTTON_TIERS),
            "theme preset 3 (TH004): silhouetteCircleColors holds 0 entries, needs 9");
  EXPECT_EQ(FindThemePresetsProblem({}, BUTTON_TIERS), "no theme presets");
}

}  // namespace
}  // namespace lumevard
