/*
 * Follows the colour of themed widgets while themes change, either at once, in a blend, or only
 * when a preset is given. A test builds its widget in the still inactive scene, starts the game,
 * chooses themes and steps frames, and then compares the colour with entry kEntry of the presets'
 * own pools. Blends advance with the engine's scaled time, so the expected values are worked out
 * from deltaTime.
 */
#include <gtest/gtest.h>

#include "engine/text_mesh.h"
#include "engine/texture_factory.h"
#include "engine/time.h"
#include "presentation/theme_updater.h"
#include "presentation/theme_updater_custom.h"
#include "support/temp_dir.h"
#include "theme_scene.h"

namespace lumevard {
namespace {

using engine::Color;

constexpr int kEntry = POOL_ACCENT;
// Marks a renderer that no updater has coloured yet.
const Color kUntouched = Color::Hex(0x123456);

// Allows for the rounding that adds up over the frames of a blend; finished colours are compared
// exactly instead.
void ExpectNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class ThemeUpdaters : public ::testing::Test {
 protected:
  // Both are shared by the whole process, so a changed time scale or an open store would carry
  // over into the next test.
  ~ThemeUpdaters() override {
    engine::Time::timeScale = 1;
    engine::Prefs::Close();
  }

  // Call this before game.Start(): the fields are set after the component is added, and the
  // inactive scene keeps the updater from being enabled without them.
  template <class Updater>
  Updater* Widget(bool blends = false) {
    widget = game.scene.CreateObject("Widget");
    sprite = widget->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::TextureFactory::Square(10);
    sprite->color = kUntouched;
    auto* updater = widget->AddComponent<Updater>();
    updater->colorPoolIndex = kEntry;
    // Compiled only for ThemeUpdater, so other updaters don't need this field; for them `blends`
    // has no effect.
    if constexpr (std::is_same_v<Updater, ThemeUpdater>) updater->isLerpAnimation = blends;
    return updater;
  }
  Color Pool(int preset) const { return game.container->themePresets[static_cast<std::size_t>(preset)].colorPool[kEntry]; }
  Color Between(int from, int to, float t) const { return engine::mathf::Lerp(Pool(from), Pool(to), t); }

  // Declared before `game`, which needs the folder's path when it is constructed.
  testing_support::TempDir data;  // the profile owns every theme
  ThemeScene game{data.path()};
  engine::Object* widget = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(ThemeUpdaters, AWidgetFollowsTheThemeAtOnceWhileShownAndCatchesUpWhenShownAgain) {
  Widget<ThemeUpdater>();
  game.Start();
  EXPECT_EQ(sprite->color, Pool(0));
  game.Choose("TH002");
  EXPECT_EQ(sprite->color, Pool(1));
  widget->SetActive(false);
  game.Choose("TH001");
  widget->SetActive(true);
  EXPECT_EQ(sprite->color, Pool(0));
}

TEST_F(ThemeUpdaters, AWidgetShownBeforeTheThemesExistWaitsUntilShownAgain) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.CreateScene();
  engine::Object* early = scene.CreateObject("Early");
  auto* tinted = early->AddComponent<engine::SpriteRenderer>();
  tinted->color = kUntouched;
  early->AddComponent<ThemeUpdater>()->colorPoolIndex = kEntry;
  engine::Object* manager = scene.CreateObject("Manager");
  manager->AddComponent<ThemeContainer>(BuiltInThemePresets());
  auto* themes = manager->AddComponent<ThemeHandler>();
  // Called directly, because this scene has no theme list to count the click as a tap.
  themes->ThemeButtonPressed("TH002");
  EXPECT_EQ(tinted->color, kUntouched) << "neither tinted nor listening";
  early->SetActive(false);
  early->SetActive(true);
  EXPECT_EQ(tinted->color, themes->currentTheme->colorPool[kEntry]);
}

TEST_F(ThemeUpdaters, ABlendStartsAtOnceRunsHalfASecondOfScaledTimeAndEndsOnTheNewColour) {
  Widget<ThemeUpdater>(true);
  game.Start();
  const float dt = engine::Time::deltaTime;
  game.Choose("TH003");
  // A blend lasts 0.5 s and takes its first step within the choice itself, so its progress is dt /
  // 0.5 = 2 * dt. Nine more frames make it 10 * dt / 0.5 = 20 * dt.
  ExpectNear(sprite->color, Between(0, 2, 2 * dt));
  game.driver.Step(9);
  ExpectNear(sprite->color, Between(0, 2, 20 * dt));
  engine::Time::timeScale = 0;
  game.driver.Step(5);
  ExpectNear(sprite->color, Between(0, 2, 20 * dt));
  engine::Time::timeScale = 1;
  // Together with the ten steps already taken this makes 35, enough to pass half a second at 60
  // frames a second, which needs 30.
  game.driver.Step(25);
  EXPECT_EQ(sprite->color, Pool(2));
}

TEST_F(ThemeUpdaters, ASecondChangeMidBlendStartsFromTheThemeChosenFirst) {
  Widget<ThemeUpdater>(true);
  game.Start();
  const float dt = engine::Time::deltaTime;
  game.Choose("TH003");
  game.driver.Step(5);
  game.Choose("TH005");
  // The second blend starts from the full colour of preset 2, not from the mixture on screen, so
  // the colour jumps when a blend is cut short.
  ExpectNear(sprite->color, Between(2, 4, 2 * dt));
  game.driver.Step(40);
  EXPECT_EQ(sprite->color, Pool(4));
}

TEST_F(ThemeUpdaters, AWidgetHiddenMidBlendShowsTheEndOfItWhenShownAgain) {
  Widget<ThemeUpdater>(true);
  game.Start();
  game.Choose("TH006");
  game.driver.Step(3);
  widget->SetActive(false);
  widget->SetActive(true);
  EXPECT_EQ(sprite->color, Pool(5));
  // More frames show that hiding the widget ended the blend and that showing it again did not
  // resume it.
  game.driver.Step(3);
  EXPECT_EQ(sprite->color, Pool(5)) << "the stopped blend stays stopped";
}

TEST_F(ThemeUpdaters, AGivenPresetWidgetTintsOnlyWithThePresetItIsGivenShownOrHidden) {
  auto* updater = Widget<ThemeUpdaterCustom>();
  widget->SetActive(false);
  game.Start();
  // A negative index leaves the colour as it is, both here and after preset 6 has been applied.
  updater->UpdateTheme(-1);
  EXPECT_EQ(sprite->color, kUntouched);
  updater->UpdateTheme(6);
  EXPECT_EQ(sprite->color, Pool(6));
  updater->UpdateTheme(-1);
  // Neither a theme change nor being shown again affects this updater; the colour of preset 6
  // stays.
  game.Choose("TH002");
  widget->SetActive(true);
  EXPECT_EQ(sprite->color, Pool(6));
}

TEST_F(ThemeUpdaters, TextsAreTintedLikeSprites) {
  engine::Object* label = game.scene.CreateObject("Label");
  auto* text = label->AddComponent<engine::TextMesh>();
  auto* updater = label->AddComponent<ThemeUpdater>();
  // Tells the updater to tint the text mesh; this object has no sprite renderer.
  updater->rendererType = RendererTypeForTheme::TEXT_MESH;
  updater->colorPoolIndex = POOL_TEXT;
  game.Start();
  game.Choose("TH003");
  EXPECT_EQ(text->color, game.container->themePresets[2].colorPool[POOL_TEXT]);
}

}  // namespace
}  // namespace lumevard
